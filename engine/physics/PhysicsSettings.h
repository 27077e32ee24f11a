#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/core/Vector3.h"

namespace engine {

/// Project-wide physics settings, the "physics" object of content/project.json.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    /// Seconds per physics step; 0 keeps the application's setting.
    float fixedDeltaTime = 0;
    /// A body sleeps after resting below these speeds (m/s, rad/s) for a while.
    float sleepLinearSpeed = 0.05f;
    float sleepAngularSpeed = 0.1f;
    /// Whether ray casts hit trigger volumes unless the caller says otherwise.
    bool queriesHitTriggers = true;
    /// Bit j of masks[i]: layers i and j collide. Always symmetric.
    std::array<uint32_t, 32> layerMasks;

    PhysicsSettings() { layerMasks.fill(0xFFFFFFFFu); }
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

    /// Reads the "physics" object of a project file: "gravity" [x, y, z], "fixedDeltaTime",
    /// "sleepThreshold" {"linear", "angular"}, "queriesHitTriggers", and "ignoreLayerCollisions", a list
    /// of [layerA, layerB] pairs that pass through each other. A missing file or section gives the
    /// defaults; a bad field keeps its default and is reported with its path.
    static PhysicsSettings Load(const std::filesystem::path& projectFile);
};

}  // namespace engine
