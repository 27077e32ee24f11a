#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"

/// A set of throwable templates a spawner draws from uniformly.
class ObjectsStorage : public engine::Asset {
public:
    void BrokenDataRules(std::vector<std::string>& out) const override;
    template <class V>
    void Describe(V& v) {
        v("Templates", Templates);
    }

    /// A uniformly chosen template; none when the storage is empty.
    engine::Ref<engine::Template> GetRandomObject() const;

    std::vector<engine::Ref<engine::Template>> Templates;  // uniform choice
};
