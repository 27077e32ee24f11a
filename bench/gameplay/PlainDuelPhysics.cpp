/*
 * Replays a PhysicsLoad on a Bullet world. RunFrame steps the world, counts touching manifolds
 * after each step, then applies the frame's recorded changes through World's methods.
 * World::bodies runs parallel to load.bodies, so one recorded index finds both the description and
 * the live body. The load is held by reference and must outlive the replay. Frames have to run in
 * recorded order, because each one edits the bodies the earlier ones left.
 */
#include "bench/gameplay/PlainDuelPhysics.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

namespace {

btVector3 Bt(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}
btTransform Bt(const engine::PhysicsPose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), Bt(p.position));
}
// The thinnest half-size of a shape: what a swept sphere must stay under.
float InnerRadius(const engine::PhysicsShape& s) {
    // For a box this is the smallest half extent. A hull uses half the smallest side of its
    // bounding box: points spanning 0.4 x 0.2 x 0.6 give 0.1. Spheres, capsules and hulls without
    // points fall through to the radius.
    if (s.type == engine::PhysicsShapeType::Box)
        return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    if (s.type == engine::PhysicsShapeType::ConvexHull && !s.points.empty()) {
        engine::Vector3 lo = s.points[0], hi = s.points[0];
        for (const auto& p : s.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        return 0.5f * std::min({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    }
    return s.radius;
}
// Bullet's damping is the share of speed lost in one second, applied as pow(1 - damping, dt).
// Taking 1 - exp(-drag) therefore makes speed decay as exp(-drag * t): drag 0.05 becomes about
// 0.0488. Negative drag counts as zero.
float DampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

// A margin-compensated hull the way Bullet's own tools make one: btConvexHullComputer shrinks the faces
// by 0.04 m (at most a quarter of the hull's thickness), which Bullet then adds back around it. Shrinking
// faces multiplies the corners; our driver moves the point hull's corners in instead (ShrunkHull).
void AddShrunkHull(btConvexHullShape& hull, const engine::PhysicsShape& s) {
    btConvexHullComputer computer;
    // The computer reads the floats straight out of the Vector3 array, using its size as the
    // stride. Fewer than four points can't enclose a volume, so they skip it and take the fallback
    // below.
    float shrunk = s.points.size() >= 4 ? computer.compute(&s.points[0].x, sizeof(engine::Vector3),
                                                           static_cast<int>(s.points.size()), 0.04f, 0.25f)
                                        : 0;
    // When nothing could be shrunk, the points go in unchanged with a thin 5 mm margin, so the
    // hull grows very little.
    if (shrunk <= 0 || computer.vertices.size() < 4) {
        for (const auto& p : s.points) hull.addPoint(Bt(p), false);
        hull.setMargin(0.005f);
        return;
    }
    for (int i = 0; i < computer.vertices.size(); ++i) hull.addPoint(computer.vertices[i], false);
    // The margin equals the distance the faces really moved, which may be less than 0.04, so hull
    // plus margin matches the original size.
    hull.setMargin(shrunk);
}

std::unique_ptr<btCollisionShape> MakeLeaf(const engine::PhysicsShape& s, PlainDuelPhysics::Hulls hulls) {
    using engine::PhysicsShapeType;
    switch (s.type) {
        case PhysicsShapeType::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case PhysicsShapeType::Capsule: {
            // Bullet's capsule height runs between the centres of the two caps, while the recorded
            // height includes the caps: height 1.8 and radius 0.4 give 1.0. A height below two
            // radii gives 0, which is a plain sphere.
            float cylinder = std::max(s.height - 2 * s.radius, 0.0f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
        case PhysicsShapeType::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            if (s.points.empty()) {
                hull->addPoint(btVector3(0, 0, 0),
                               false);  // a collider without vertices, as our driver keeps it
                hull->setMargin(0.005f);
            } else if (hulls == PlainDuelPhysics::Hulls::Shrunk) {
                AddShrunkHull(*hull, s);
            } else {
                for (const auto& p : s.points) hull->addPoint(Bt(p), false);
            }
            // The points were added with false, which leaves the bounds stale, so they are
            // computed once here after the points and margin are final.
            hull->recalcLocalAabb();
            return hull;
        }
        case PhysicsShapeType::Box:
            break;
    }
    return std::make_unique<btBoxShape>(Bt(s.halfExtents));
}

/// One shape, wrapped in a compound when it sits off the body's origin.
struct Shape {
    std::unique_ptr<btCollisionShape> leaf;
    // Holds only a raw pointer to leaf. Being declared after it, the compound is destroyed first.
    std::unique_ptr<btCompoundShape> compound;
    Shape(const engine::PhysicsShape& s, PlainDuelPhysics::Hulls hulls) : leaf(MakeLeaf(s, hulls)) {
        // A unit quaternion with w = 1 is no rotation, so a centred, unrotated shape is used
        // directly, without the cost of a compound.
        bool offset = s.center.SqrMagnitude() > 0 || s.rotation.w != 1;
        if (!offset) return;
        compound = std::make_unique<btCompoundShape>();
        btQuaternion q(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w);
        compound->addChildShape(btTransform(q, Bt(s.center)), leaf.get());
    }
    btCollisionShape* Root() {
        return compound ? static_cast<btCollisionShape*>(compound.get()) : leaf.get();
    }
};

// The rigid body points at the shape without owning it, so it is declared second and destroyed
// first.
struct Body {
    std::unique_ptr<Shape> shape;
    std::unique_ptr<btRigidBody> rigid;
};

}  // namespace

// Member order matters: the world is built from the addresses of the configuration, dispatcher,
// broadphase and solver, so it must come after them and be destroyed before them.
struct PlainDuelPhysics::World {
    const PhysicsLoad& load;
    Hulls hulls;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Body> bodies;  // by recorded body index
    long touching = 0;
    int inWorld = 0;

    // There is one slot per recorded body from the start, empty until Add fills it, so the load
    // must already hold all its bodies when the replay is built.
    World(const PhysicsLoad& l, Hulls h) : load(l), hulls(h), bodies(l.bodies.size()) {
        world.setGravity(Bt(load.gravity));
    }
    // The bodies vector is destroyed before the world, so the bodies must leave the world first or
    // it would keep dangling pointers.
    ~World() {
        for (Body& b : bodies)
            if (b.rigid) world.removeRigidBody(b.rigid.get());
    }

    // Sets mass, flags, activation and swept detection for one mode. Callers do this while the
    // body is out of the world, because addRigidBody sorts bodies into static and dynamic
    // collision groups by these flags.
    void SetMode(int index, bool kinematic, bool isStatic) {
        const PhysicsLoad::Body& desc = load.bodies[index];
        btRigidBody& r = *bodies[index].rigid;
        if (isStatic || kinematic) {
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
            r.setCollisionFlags(r.getCollisionFlags() | (isStatic ? btCollisionObject::CF_STATIC_OBJECT
                                                                  : btCollisionObject::CF_KINEMATIC_OBJECT));
            // Static bodies sleep for good; kinematic ones never fall asleep.
            r.forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
            r.setCcdMotionThreshold(0);
            return;
        }
        btVector3 inertia(0, 0, 0);
        // Inertia comes from the current shape, so a caller that swaps the shape must do it before
        // calling SetMode.
        bodies[index].shape->Root()->calculateLocalInertia(desc.mass, inertia);
        r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A non-zero mass also clears the static flag that setMassProps(0) sets.
        r.setMassProps(desc.mass, inertia);
        r.updateInertiaTensor();
        // Bullet stores gravity as a force and ignores this call at zero mass, so it has to follow
        // setMassProps.
        r.setGravity(Bt(load.gravity));
        // Forced, because a formerly kinematic body is in DISABLE_DEACTIVATION, which the ordinary
        // setter would not replace.
        r.forceActivationState(ACTIVE_TAG);
        r.setDeactivationTime(0);
        if (desc.continuous) {
            // With an inner radius of 0.1, sweeping starts once a step moves the body more than
            // 0.05, using a sphere of radius 0.08 that fits inside the shape.
            r.setCcdMotionThreshold(0.5f * InnerRadius(desc.shape));
            r.setCcdSweptSphereRadius(0.8f * InnerRadius(desc.shape));
        }
    }

    void Add(const PhysicsLoad::Added& a) {
        const PhysicsLoad::Body& desc = load.bodies[a.body];
        Body& b = bodies[a.body];
        b.shape = std::make_unique<Shape>(desc.shape, hulls);
        b.rigid = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, b.shape->Root()));
        b.rigid->setDamping(DampingOf(desc.drag), DampingOf(desc.angularDrag));
        b.rigid->setSleepingThresholds(load.sleepLinear, load.sleepAngular);
        b.rigid->setWorldTransform(Bt(a.pose));
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms. Left at the origin, this one would give a false speed in the first
        // step.
        b.rigid->setInterpolationWorldTransform(Bt(a.pose));
        SetMode(a.body, a.kinematic, desc.isStatic);
        world.addRigidBody(b.rigid.get());
        if (!a.kinematic && !desc.isStatic) b.rigid->setLinearVelocity(Bt(a.velocity));
        ++inWorld;
    }

    void Remove(int index) {
        Body& b = bodies[index];
        // An empty slot means the body is not in the world; the other edits skip it the same way.
        if (!b.rigid) return;
        world.removeRigidBody(b.rigid.get());
        b.rigid.reset();
        b.shape.reset();
        --inWorld;
    }

    void ChangeMode(const PhysicsLoad::ModeChange& c) {
        Body& b = bodies[c.body];
        if (!b.rigid) return;
        world.removeRigidBody(
            b.rigid.get());  // Bullet takes a kinematic/dynamic switch only out of the world
        // This destroys the old shape, so the body must be given the new one before anything else
        // uses it.
        b.shape = std::make_unique<Shape>(c.shape, hulls);
        b.rigid->setCollisionShape(b.shape->Root());
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
        SetMode(c.body, c.kinematic, false);
        world.addRigidBody(b.rigid.get());
        // The speed was zeroed above, so a thrown body leaves at impulse over mass: 3 N*s on 0.5
        // kg gives 6 m/s. SetMode must have set the mass first.
        if (!c.kinematic) b.rigid->applyCentralImpulse(Bt(c.impulse));
    }

    // A body whose collider changed size (a held object scaled in the hand) gets its new shape, as our
    // driver does: out of the world and back, keeping its motion.
    void Reshape(const PhysicsLoad::Reshaped& r) {
        Body& b = bodies[r.body];
        if (!b.rigid) return;
        btVector3 v = b.rigid->getLinearVelocity(), w = b.rigid->getAngularVelocity();
        world.removeRigidBody(b.rigid.get());
        b.shape = std::make_unique<Shape>(r.shape, hulls);
        b.rigid->setCollisionShape(b.shape->Root());
        bool isStatic = load.bodies[r.body].isStatic;
        // The kinematic state is read from the live body, since mode changes may have altered it
        // since it was added.
        SetMode(r.body, b.rigid->isKinematicObject(), isStatic);
        world.addRigidBody(b.rigid.get());
        if (!b.rigid->isStaticOrKinematicObject()) {
            b.rigid->setLinearVelocity(v);
            b.rigid->setAngularVelocity(w);
        }
    }

    void Move(const PhysicsLoad::Moved& m) {
        Body& b = bodies[m.body];
        if (!b.rigid) return;
        b.rigid->setWorldTransform(Bt(m.pose));
        // Setting both transforms closes the gap Bullet would turn into a velocity, so the body is
        // placed at the pose without gaining speed.
        if (b.rigid->getMotionState() == nullptr) b.rigid->setInterpolationWorldTransform(Bt(m.pose));
    }

    void CountTouching() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                // Bullet also keeps points that are still slightly apart; only a distance of zero
                // or less is touching. The break counts a manifold once per step however many
                // points touch, so a pair touching for three steps adds 3.
                if (m->getContactPoint(j).getDistance() <= 0) {
                    ++touching;
                    break;
                }
            }
        }
    }
};

PlainDuelPhysics::PlainDuelPhysics(const PhysicsLoad& load, Hulls hulls)
    : world_(std::make_unique<World>(load, hulls)) {}
PlainDuelPhysics::~PlainDuelPhysics() = default;

// The index must lie in 0 to Frames() - 1; it is not checked.
void PlainDuelPhysics::RunFrame(int index) {
    World& w = *world_;
    const PhysicsLoad::Frame& frame = w.load.frames[index];
    for (int step = 0; step < frame.fixedSteps; ++step) {
        // With zero substeps Bullet advances exactly once by the given time, with no accumulator
        // that could skip or split a step.
        w.world.stepSimulation(w.load.fixedDeltaTime, 0);
        w.CountTouching();
    }
    // The recorder saw these changes after the frame's steps, so they apply after stepping. Moves
    // come last because a body may turn kinematic and move in the same frame.
    for (int removed : frame.removed) w.Remove(removed);
    for (const auto& added : frame.added) w.Add(added);
    for (const auto& change : frame.modeChanges) w.ChangeMode(change);
    for (const auto& reshaped : frame.reshaped) w.Reshape(reshaped);
    for (const auto& moved : frame.moved) w.Move(moved);
}

int PlainDuelPhysics::Frames() const {
    return static_cast<int>(world_->load.frames.size());
}
long PlainDuelPhysics::TouchingPairs() const {
    return world_->touching;
}
int PlainDuelPhysics::Bodies() const {
    return world_->inWorld;
}
// Looser than TouchingPairs: a manifold counts as soon as it has a point, even one with a gap, and
// nothing accumulates between calls.
int PlainDuelPhysics::ContactPairs() const {
    int pairs = 0;
    for (int i = 0; i < world_->dispatcher.getNumManifolds(); ++i)
        if (world_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++pairs;
    return pairs;
}

}  // namespace bench

namespace bench {
// Kinematic bodies are left out because SetMode keeps them active permanently, which would inflate
// the count.
int PlainDuelPhysics::Awake() const {
    int n = 0;
    for (const auto& b : world_->bodies)
        if (b.rigid && !b.rigid->isStaticOrKinematicObject() && b.rigid->isActive()) ++n;
    return n;
}
}  // namespace bench
