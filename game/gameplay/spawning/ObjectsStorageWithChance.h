#pragma once
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/spawning/ObjectsStorage.h"

/// One weighted source of a spawner: a storage and its relative weight.
class ObjectsStorageWithChance : public engine::Asset {
public:
    template <class V>
    void Describe(V& v) {
        v("ProbabilityDensity", ProbabilityDensity);
        v("Storage", Storage);
    }

    void BrokenDataRules(std::vector<std::string>& out) const override {
        if (!(ProbabilityDensity >= 0))
            out.push_back("ProbabilityDensity is negative: a weight is 0 or more");
        if (!Storage) out.push_back("Storage is empty: this entry never spawns anything");
    }

    float ProbabilityDensity = 1;  // relative weight, not negative
    engine::Ref<ObjectsStorage> Storage;
};
