#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Random.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"

/// The splat templates a screen hit picks from.
class SplatObjects : public engine::Asset {
public:
    template <class V>
    void Describe(V& v) {
        v("Prefabs", Prefabs);
    }

    /// A uniformly chosen template, or none when there are none.
    engine::Template* GetRandomObject() const {
        if (Prefabs.empty()) return nullptr;
        return Prefabs[engine::Random::Range(0, static_cast<int>(Prefabs.size()))].Get();
    }

    std::vector<engine::Ref<engine::Template>> Prefabs;
};
