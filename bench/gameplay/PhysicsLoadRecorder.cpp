/*
 * Builds a PhysicsLoad by comparing the scene's non-trigger colliders, after each frame, with what
 * seen_ remembers of them. A collider met for the first time becomes a body with its own index; a
 * known one may yield a mode change, a reshape or a move; one no longer found is recorded as
 * removed. Throw events that arrive between two AfterFrame calls wait in impulses_ until a mode
 * change of the thrown object picks them up.
 */
#include "bench/gameplay/PhysicsLoadRecorder.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/SceneObject.h"

namespace bench {

namespace {
engine::PhysicsPose PoseOf(const engine::Transform& t) {
    return {t.Position(), t.Rotation()};
}
bool SameShape(const engine::PhysicsShape& a, const engine::PhysicsShape& b) {
    return a.type == b.type && a.center == b.center && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.height == b.height && a.axis == b.axis && a.points == b.points;
}
// The position test has a tolerance: 1e-12 squared is a distance of 1e-6. Rotation is compared
// exactly, so the smallest change in one component counts as a move.
bool Moved(const engine::PhysicsPose& a, const engine::PhysicsPose& b) {
    return (a.position - b.position).SqrMagnitude() > 1e-12f || a.rotation.x != b.rotation.x ||
           a.rotation.y != b.rotation.y || a.rotation.z != b.rotation.z || a.rotation.w != b.rotation.w;
}
}  // namespace

PhysicsLoadRecorder::PhysicsLoadRecorder() {
    engine::PhysicsSettings settings = engine::PhysicsSettings::Load(engine::AppInfo::DefaultProjectFile());
    load_.gravity = settings.gravity;
    load_.sleepLinear = settings.sleepLinearSpeed;
    load_.sleepAngular = settings.sleepAngularSpeed;
    subscriptions_.Subscribe<ObjectThrowed>(this, &PhysicsLoadRecorder::OnObjectThrowed);
}

void PhysicsLoadRecorder::OnObjectThrowed(const ObjectThrowed& e) {
    // Keyed by the thrown object's id, not its collider's. A second throw of the same object
    // before the next AfterFrame replaces the first.
    if (e.ThrowedObject) impulses_[e.ThrowedObject->InstanceId()] = e.ForceVector;
}

void PhysicsLoadRecorder::AfterFrame(engine::Scene& scene, int fixedSteps) {
    PhysicsLoad::Frame& frame = load_.frames.emplace_back();
    frame.fixedSteps = fixedSteps;
    // Everything is presumed gone; the loop below raises the flag again for colliders it finds,
    // and the last loop erases the rest.
    for (auto& [id, s] : seen_) s.alive = false;
    for (engine::Collider* c : scene.FindObjectsOfType<engine::Collider>()) {
        if (c->IsTrigger()) continue;
        engine::Rigidbody* rb = c->AttachedRigidbody();
        const engine::Transform& t = rb ? rb->GetTransform() : c->GetTransform();
        bool kinematic = rb && rb->IsKinematic();
        engine::PhysicsPose pose = PoseOf(t);
        auto it = seen_.find(c->InstanceId());
        if (it == seen_.end()) {
            PhysicsLoad::Body body;
            body.shape = c->MakeShape(c->GetTransform().LossyScale());
            body.isStatic = !rb;
            if (rb) {
                body.mass = rb->Mass();
                body.drag = rb->Drag();
                body.angularDrag = rb->AngularDrag();
                body.continuous = rb->GetCollisionDetectionMode() != engine::CollisionDetectionMode::Discrete;
            }
            // The index is the body's place in load_.bodies and is not reused: a collider that
            // vanishes and comes back gets a new body, because its seen_ entry was erased.
            int index = static_cast<int>(load_.bodies.size());
            load_.bodies.push_back(body);
            seen_[c->InstanceId()] = {index, kinematic, true, pose, body.shape};
            frame.added.push_back(
                {index, kinematic, pose, rb && !kinematic ? rb->Velocity() : engine::Vector3()});
            continue;
        }
        Seen& s = it->second;
        s.alive = true;
        engine::PhysicsShape shape = c->MakeShape(c->GetTransform().LossyScale());
        if (s.kinematic != kinematic) {
            auto impulse = impulses_.find(rb ? rb->GetSceneObject().InstanceId() : 0);
            // The mode change carries the current shape, so a size change in the same frame needs
            // no reshaped entry. Without a matching throw the impulse is zero.
            frame.modeChanges.push_back(
                {s.body, kinematic, shape, impulse == impulses_.end() ? engine::Vector3() : impulse->second});
            s.kinematic = kinematic;
        } else if (!SameShape(s.shape, shape)) {
            frame.reshaped.push_back({s.body, shape});
        }
        s.shape = std::move(shape);
        // Only kinematic poses are recorded, since the replay simulates dynamic bodies itself. The
        // pose is still stored for every body, so one that turns kinematic is compared with where
        // it was last frame.
        if (kinematic && Moved(s.pose, pose)) frame.moved.push_back({s.body, pose});
        s.pose = pose;
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.alive) {
            ++it;
            continue;
        }
        frame.removed.push_back(it->second.body);
        it = seen_.erase(it);
    }
    // Throws that met no mode change are dropped here, so they can't attach to a later frame.
    impulses_.clear();
}

}  // namespace bench
