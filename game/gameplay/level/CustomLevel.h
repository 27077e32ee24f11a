#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"

/// One level: templates instantiated together. The first is the level's root; the others are attached
/// under it. Must hold at least one template.
class CustomLevel : public engine::Asset {
public:
    template <class V>
    void Describe(V& v) {
        v("Templates", Templates);
    }

    void BrokenDataRules(std::vector<std::string>& out) const override {
        if (Templates.empty()) out.push_back("Templates is empty: the level has nothing to instantiate");
    }

    std::vector<engine::Ref<engine::Template>> Templates;
};
