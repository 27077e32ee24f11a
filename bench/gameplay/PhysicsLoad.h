#pragma once
#include <cstdint>
#include <vector>

#include "engine/servers/PhysicsServer.h"

namespace bench {

/// What the physics world of a duel went through, frame by frame: which bodies came and went, which
/// kinematic ones were moved, which were released with an impulse, and how many fixed steps ran.
/// Recorded from the game and replayed on a plain Bullet world, so both halves carry the same load.
struct PhysicsLoad {
    /// A body as it entered the world. Index = position in `bodies`.
    struct Body {
        engine::PhysicsShape shape;  // first collider of the object, scale applied
        float mass = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool isStatic = false;
        bool continuous = false;
    };
    struct Added {
        int body;
        bool kinematic;
        engine::PhysicsPose pose;
        engine::Vector3 velocity;  // m/s, dynamic bodies (pieces of a broken object keep its speed)
    };
    struct Moved {
        int body;
        engine::PhysicsPose pose;
    };
    /// A kinematic body turned dynamic (a throw), with the impulse it got (N*s), or the reverse.
    struct ModeChange {
        int body;
        bool kinematic;
        engine::PhysicsShape shape;  // the shape at that moment (a held object was scaled)
        engine::Vector3 impulse;
    };
    /// A body whose shape changed without a change of kind (scaled, collider resized).
    struct Reshaped {
        int body;
        engine::PhysicsShape shape;
    };
    /// Changes seen at the end of one frame; they are applied after that frame's fixed steps.
    struct Frame {
        int fixedSteps = 0;
        std::vector<Added> added;
        std::vector<int> removed;
        std::vector<Moved> moved;
        std::vector<ModeChange> modeChanges;
        std::vector<Reshaped> reshaped;
    };

    std::vector<Body> bodies;
    std::vector<Frame> frames;
    engine::Vector3 gravity{0, -9.81f, 0};
    float fixedDeltaTime = 0.02f;
    float sleepLinear = 0.05f;
    float sleepAngular = 0.1f;
};

}  // namespace bench
