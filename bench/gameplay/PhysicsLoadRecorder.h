#pragma once
#include <cstdint>
#include <unordered_map>

#include "bench/gameplay/PhysicsLoad.h"
#include "engine/scene/Scene.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

namespace bench {

/// Watches a running scene after each frame and writes down what its physics world went through
/// (bodies added and removed, kinematic poses, throws), for the plain Bullet replay.
class PhysicsLoadRecorder {
public:
    PhysicsLoadRecorder();
    /// Looks at the scene as the frame that just ran left it.
    void AfterFrame(engine::Scene& scene, int fixedSteps);
    PhysicsLoad& Load() { return load_; }

private:
    struct Seen {
        int body;
        bool kinematic;
        bool alive;
        engine::PhysicsPose pose;    // as last recorded
        engine::PhysicsShape shape;  // as last recorded
    };
    void OnObjectThrowed(const ObjectThrowed& e);

    PhysicsLoad load_;
    std::unordered_map<uint64_t, Seen> seen_;                 // by the collider's instance id
    std::unordered_map<uint64_t, engine::Vector3> impulses_;  // this frame's throws, by object id
    EventSubscriptions subscriptions_;
};

}  // namespace bench
