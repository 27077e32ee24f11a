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

    std::vector<engine::Ref<engine::Template>> Templates;
};
