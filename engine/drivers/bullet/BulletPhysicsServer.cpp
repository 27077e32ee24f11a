/*
 * Runs rigid bodies on a Bullet world behind handles that callers keep in place of pointers. Each
 * handle names a slot in slots_, and each method resolves it through Find, so a stale handle does
 * nothing or reads a default. Slots remember the wanted settings; Configure writes them to Bullet,
 * and changes that Bullet reads on insertion take the body out of the world and add it back. Step
 * advances the simulation and then rebuilds the contact lists. Bullet objects carry their slot as
 * user index, which leads contacts and ray hits back to handles.
 */
#include "engine/drivers/bullet/BulletPhysicsServer.h"

#include <algorithm>
#include <cmath>

#include "engine/drivers/bullet/BulletConvert.h"
#include "engine/drivers/bullet/BulletShape.h"
#include "engine/drivers/bullet/BulletWorld.h"

namespace engine::bullet {
namespace {

// Handles pack a slot index (low bits) and the slot's generation (high bits): a handle kept after
// its body was destroyed no longer matches the slot's generation and finds nothing.
constexpr uint32_t kSlotBits = 22;
// The low 22 bits hold the slot plus one and the upper 10 the generation: slot 0 in generation 1
// is (1 << 22) | 1 = 4194305.
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
// Bullet reads a mass of 0 as immovable, so requested masses are raised to at least this.
constexpr float kMinMass = 1e-4f;
// Longest ray Bullet is asked to trace; longer rays lose precision in its hit fraction.
constexpr float kMaxRayLength = 1e5f;

// Drag is an exponential decay rate per second; Bullet keeps (1 - damping) of a velocity each second.
float DampingOf(float drag) {
    // A drag of 1 gives 1 - e^-1 = 0.632, which leaves about 37% of the speed after one second.
    // Negative drag counts as none.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

// One slot's state. The requested settings live here beside Bullet's own copy because a static or
// kinematic body has mass 0 in Bullet, yet must get its mass and gravity back when it turns
// dynamic.
struct BulletPhysicsServer::Body {
    // Declared before rigid, so it is destroyed after it: the rigid body keeps a raw pointer to
    // the shape's root.
    std::unique_ptr<BulletShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    PhysicsBodyType type = PhysicsBodyType::Static;
    bool trigger = false;
    float mass = 1;
    bool useGravity = true;
    bool continuous = false;
    int layer = 0;
    // Outlives the body in the slot; DestroyBody advances it so that old handles stop matching.
    uint32_t generation = 1;
    bool alive = false;
    bool inWorld = false;
};

BulletPhysicsServer::BulletPhysicsServer() : world_(std::make_unique<BulletWorld>()) {
    // All bits set: at first every layer meets every other.
    layerMasks_.fill(0xffffffffu);
    world_->world.setGravity(ToBt(gravity_));
}

BulletPhysicsServer::~BulletPhysicsServer() {
    for (auto& slot : slots_) {
        // The world holds raw pointers to these rigid bodies, so they must leave it before they
        // are freed.
        if (slot && slot->alive) RemoveFromWorld(*slot);
    }
}

BulletPhysicsServer::Body* BulletPhysicsServer::Find(PhysicsBodyId id) const {
    // A slot field of 0 wraps to the largest uint32_t and fails the size test below.
    uint32_t slot = (id.value & kSlotMask) - 1;
    if (!id || slot >= slots_.size()) return nullptr;
    Body* b = slots_[slot].get();
    if (!b->alive || b->generation != (id.value >> kSlotBits)) return nullptr;
    return b;
}

PhysicsBodyId BulletPhysicsServer::IdOf(int slot) const {
    // Adding one keeps the value 0 from ever being a real handle; Find subtracts it again.
    return PhysicsBodyId{(slots_[slot]->generation << kSlotBits) | static_cast<uint32_t>(slot + 1)};
}

PhysicsBodyId BulletPhysicsServer::CreateBody(const PhysicsBodyDesc& desc) {
    int slot;
    if (!freeSlots_.empty()) {
        // The slot freed last is reused first, and its advanced generation tells the new body from
        // the old one.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.push_back(std::make_unique<Body>());
    }
    // The vector owns pointers, so a Body stays at its address when slots_ grows.
    Body& b = *slots_[slot];
    b.alive = true;
    b.type = desc.type;
    b.trigger = desc.trigger;
    b.mass = std::max(desc.mass, kMinMass);
    b.useGravity = desc.useGravity;
    b.continuous = desc.continuous;
    b.layer = std::clamp(desc.layer, 0, 31);
    b.shape = std::make_unique<BulletShape>(desc.shapes);
    // Mass 0 is provisional, as Configure sets the real mass and inertia. Without a motion state,
    // poses go through the world transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape->Root());
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserIndex(slot);
    b.rigid->setDamping(DampingOf(desc.drag), DampingOf(desc.angularDrag));
    b.rigid->setSleepingThresholds(sleepLinear_, sleepAngular_);
    // Bullet places a body by its centre of mass, while callers place it by its own origin; the
    // shape's offset converts one to the other, and GetPose undoes it.
    btTransform t = ToBt(desc.position, desc.rotation) * b.shape->CenterOfMass();
    b.rigid->setWorldTransform(t);
    // Matching the two transforms keeps a new kinematic body from seeming to have moved here
    // during the first step.
    b.rigid->setInterpolationWorldTransform(t);
    // Must come before AddToWorld, because Bullet reads the static and gravity flags as it adds a
    // body.
    Configure(b);
    AddToWorld(b);
    return IdOf(slot);
}

void BulletPhysicsServer::DestroyBody(PhysicsBodyId id) {
    Body* b = Find(id);
    if (!b) return;
    // The order matters: the world points to the rigid body and the rigid body to the shape, so
    // each user goes before what it uses.
    RemoveFromWorld(*b);
    b->rigid.reset();
    b->shape.reset();
    b->alive = false;
    // Ten bits are kept, so generations run from 1 to 1023 and then start again at 1, skipping 0.
    b->generation = (b->generation + 1) & ((1u << (32 - kSlotBits)) - 1);
    if (b->generation == 0) b->generation = 1;
    freeSlots_.push_back(static_cast<int>((id.value & kSlotMask) - 1));
}

void BulletPhysicsServer::AddToWorld(Body& b) {
    // A body without shapes is in no group, so nothing meets it and no ray finds it.
    int group = b.shape->Empty() ? 0 : static_cast<int>(1u << b.layer);
    // Layer 3 becomes group 1 << 3 = 8. Under Bullet's default filter a pair meets only if each
    // body's mask contains the other's group.
    int mask = b.shape->Empty() ? 0 : static_cast<int>(layerMasks_[b.layer]);
    world_->world.addRigidBody(b.rigid.get(), group, mask);
    b.inWorld = true;
}

void BulletPhysicsServer::RemoveFromWorld(Body& b) {
    // Makes removal harmless for a body that is already out, so callers need not check.
    if (!b.inWorld) return;
    world_->world.removeRigidBody(b.rigid.get());  // also drops its contact manifolds
    b.inWorld = false;
}

// Brings the Bullet body in line with the slot's type, trigger, mass, gravity and continuous
// settings. Callers run it while the body is out of the world. A dynamic body keeps its velocity
// here; the other types are brought to rest.
void BulletPhysicsServer::Configure(Body& b) {
    btRigidBody& r = *b.rigid;
    // Clears the bits of the previous type and trigger state first, so that none of them survive a
    // change.
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet still reports contacts for such a body but does not push anything apart.
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.type == PhysicsBodyType::Dynamic) {
        btVector3 inertia(0, 0, 0);
        b.shape->Root()->calculateLocalInertia(b.mass, inertia);
        r.setMassProps(b.mass, inertia);
        r.setCollisionFlags(flags);
        // The world-space inertia depends on the rotation as well, so it is recomputed from the
        // new local values.
        r.updateInertiaTensor();
        if (b.useGravity) {
            // With this flag clear, adding the body to the world gives it the world's gravity;
            // with it set, Bullet leaves the body's own gravity alone.
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            // Has to follow setMassProps, because Bullet multiplies by the mass at this point.
            r.setGravity(ToBt(gravity_));
        } else {
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(btVector3(0, 0, 0));
        }
        // The plain setter refuses to leave DISABLE_DEACTIVATION, which the body has if it was
        // kinematic before.
        r.forceActivationState(ACTIVE_TAG);
        r.setDeactivationTime(0);
    } else {
        // Bullet marks a body of mass 0 as static, so the collision flags are written after this
        // call; otherwise a kinematic body would count as static too.
        r.setMassProps(0, btVector3(0, 0, 0));
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.setGravity(btVector3(0, 0, 0));
        r.clearForces();
        if (b.type == PhysicsBodyType::Kinematic) {
            // A kinematic body is not "static" to Bullet: it must stay awake to carry its motion.
            r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            r.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            r.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            // A static body has nothing to simulate, so it is parked as asleep.
            r.forceActivationState(ISLAND_SLEEPING);
        }
    }
    ConfigureContinuous(b);
}

void BulletPhysicsServer::ConfigureContinuous(Body& b) {
    if (b.continuous && b.type == PhysicsBodyType::Dynamic) {
        // Sweep a sphere a little smaller than the thinnest part whenever a step moves the body
        // further than that part is thick; that is what keeps fast throws from passing through.
        float r = b.shape->InnerRadius();
        // An inner radius of 0.1 gives a threshold of 0.05 per step and a swept sphere of radius
        // 0.08.
        b.rigid->setCcdMotionThreshold(r * 0.5f);
        b.rigid->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        // A threshold of 0 switches the sweep off in Bullet.
        b.rigid->setCcdMotionThreshold(0);
        b.rigid->setCcdSweptSphereRadius(0);
    }
}

// Replaces the shapes while the body's origin and, if it is dynamic, its velocity stay the same.
// The centre of mass may shift, so the Bullet transform is computed again from the pose.
void BulletPhysicsServer::SetShapes(PhysicsBodyId id, std::span<const PhysicsShape> shapes) {
    Body* b = Find(id);
    if (!b) return;
    // Read before the swap, because GetPose needs the old shape's centre offset to recover the
    // origin.
    PhysicsPose pose = GetPose(id);
    btVector3 v = b->rigid->getLinearVelocity(), w = b->rigid->getAngularVelocity();
    RemoveFromWorld(*b);
    b->shape = std::make_unique<BulletShape>(shapes);
    // The old shape has just been destroyed, so the rigid body must point to the new root before
    // anything reads it.
    b->rigid->setCollisionShape(b->shape->Root());
    btTransform t = ToBt(pose.position, pose.rotation) * b->shape->CenterOfMass();
    b->rigid->setWorldTransform(t);
    b->rigid->setInterpolationWorldTransform(t);
    // Recomputes the inertia and sweep radius, which both come from the shape.
    Configure(*b);
    if (b->type == PhysicsBodyType::Dynamic) {
        b->rigid->setLinearVelocity(v);
        b->rigid->setAngularVelocity(w);
    }
    AddToWorld(*b);
}

void BulletPhysicsServer::SetType(PhysicsBodyId id, PhysicsBodyType type) {
    Body* b = Find(id);
    if (!b || b->type == type) return;
    // Bullet only takes a change between kinematic and dynamic when the body is out of the world.
    RemoveFromWorld(*b);
    b->type = type;
    // Without this, a body turning kinematic could take an old difference between the two
    // transforms for motion.
    b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
    // A kinematic body carries the speed Bullet derived from its last move; a body let go starts still.
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
    Configure(*b);
    AddToWorld(*b);
}

PhysicsBodyType BulletPhysicsServer::GetType(PhysicsBodyId id) const {
    Body* b = Find(id);
    // An unknown handle reads as Static, the type that does not move.
    return b ? b->type : PhysicsBodyType::Static;
}

void BulletPhysicsServer::SetMass(PhysicsBodyId id, float mass) {
    Body* b = Find(id);
    if (!b) return;
    b->mass = std::max(mass, kMinMass);
    // For other types the mass is only remembered; Configure applies it once the body becomes
    // dynamic.
    if (b->type != PhysicsBodyType::Dynamic) return;
    btVector3 inertia(0, 0, 0);
    b->shape->Root()->calculateLocalInertia(b->mass, inertia);
    b->rigid->setMassProps(b->mass, inertia);
    b->rigid->updateInertiaTensor();
    b->rigid->setGravity(b->useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));  // Bullet stores weight, not g
}

void BulletPhysicsServer::SetDrag(PhysicsBodyId id, float drag, float angularDrag) {
    // The damping lives only in the Bullet body, which SetType and SetShapes keep, so it survives
    // both.
    if (Body* b = Find(id)) b->rigid->setDamping(DampingOf(drag), DampingOf(angularDrag));
}

void BulletPhysicsServer::SetUseGravity(PhysicsBodyId id, bool useGravity) {
    Body* b = Find(id);
    if (!b || b->useGravity == useGravity) return;
    b->useGravity = useGravity;
    if (b->type != PhysicsBodyType::Dynamic) return;
    btRigidBody& r = *b->rigid;
    // The flag keeps the choice in force when the body is later added to the world again.
    r.setFlags(useGravity ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    // A sleeping body is not integrated, so it would hang in place after gravity is switched on.
    r.activate(true);
}

void BulletPhysicsServer::SetContinuous(PhysicsBodyId id, bool continuous) {
    Body* b = Find(id);
    if (!b) return;
    b->continuous = continuous;
    // Sweep settings are read from the body itself, so it can stay in the world.
    ConfigureContinuous(*b);
}

void BulletPhysicsServer::SetLayer(PhysicsBodyId id, int layer) {
    Body* b = Find(id);
    layer = std::clamp(layer, 0, 31);
    if (!b || b->layer == layer) return;
    b->layer = layer;
    RemoveFromWorld(*b);  // re-adding re-filters its pairs
    AddToWorld(*b);
    // What the body rested on may no longer hold it, so it has to wake and be simulated.
    if (b->type == PhysicsBodyType::Dynamic) b->rigid->activate(true);
}

void BulletPhysicsServer::SetTrigger(PhysicsBodyId id, bool trigger) {
    Body* b = Find(id);
    if (!b || b->trigger == trigger) return;
    b->trigger = trigger;
    // The response flag is changed with the body out of the world, so its old contacts are dropped
    // rather than carried over.
    RemoveFromWorld(*b);
    Configure(*b);
    AddToWorld(*b);
}

// Places the body by its own origin. For a kinematic body, teleport = false means a move that
// pushes what it meets, and true means a jump with no speed.
void BulletPhysicsServer::SetPose(PhysicsBodyId id, const PhysicsPose& pose, bool teleport) {
    Body* b = Find(id);
    if (!b) return;
    btTransform t = ToBt(pose.position, pose.rotation) * b->shape->CenterOfMass();
    b->rigid->setWorldTransform(t);
    // A kinematic body keeps its previous placement here, so the step derives its velocity from the move.
    if (teleport || b->type != PhysicsBodyType::Kinematic) b->rigid->setInterpolationWorldTransform(t);
    if (b->type == PhysicsBodyType::Dynamic) b->rigid->activate(true);
    // Refreshes the broadphase box at once, so that a ray cast before the next step finds the body
    // in its new place.
    if (b->inWorld) world_->world.updateSingleAabb(b->rigid.get());
}

PhysicsPose BulletPhysicsServer::GetPose(PhysicsBodyId id) const {
    Body* b = Find(id);
    if (!b) return {};
    const btTransform& t = b->rigid->getWorldTransform();
    if (!b->shape->HasOffset()) return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
    // With a centre offset of (0, 1, 0), an unrotated body at (0, 5, 0) is held by Bullet at (0,
    // 6, 0); the inverse offset brings back 5.
    btTransform origin = t * b->shape->CenterOfMass().inverse();
    return {FromBt(origin.getOrigin()), FromBt(origin.getRotation())};
}

// This is the speed of the centre of mass. For a kinematic body it is what Bullet derived from its
// last move.
Vector3 BulletPhysicsServer::GetVelocity(PhysicsBodyId id) const {
    Body* b = Find(id);
    return b ? FromBt(b->rigid->getLinearVelocity()) : Vector3{};
}

void BulletPhysicsServer::SetVelocity(PhysicsBodyId id, const Vector3& velocity) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    b->rigid->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake the body by itself, and a sleeping one would not move.
    b->rigid->activate(true);
}

Vector3 BulletPhysicsServer::GetAngularVelocity(PhysicsBodyId id) const {
    Body* b = Find(id);
    return b ? FromBt(b->rigid->getAngularVelocity()) : Vector3{};
}

void BulletPhysicsServer::SetAngularVelocity(PhysicsBodyId id, const Vector3& velocity) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    b->rigid->setAngularVelocity(ToBt(velocity));
    b->rigid->activate(true);
}

// Changes the velocity at once by impulse / mass: 10 on a mass of 2 adds 5. ApplyForce acts over
// the next step instead.
void BulletPhysicsServer::ApplyImpulse(PhysicsBodyId id, const Vector3& impulse) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    b->rigid->applyCentralImpulse(ToBt(impulse));
    b->rigid->activate(true);
}

void BulletPhysicsServer::ApplyImpulseAtPoint(PhysicsBodyId id, const Vector3& impulse,
                                              const Vector3& point) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    // point is in world space, and Bullet wants the lever arm from the centre of mass; the further
    // off centre, the more spin.
    b->rigid->applyImpulse(ToBt(impulse), ToBt(point) - b->rigid->getCenterOfMassPosition());
    b->rigid->activate(true);
}

// Bullet sums forces until the next step and then clears them, so a lasting push must be applied
// before each step. A force of 10 on a mass of 2 adds 0.1 in a step of 0.02.
void BulletPhysicsServer::ApplyForce(PhysicsBodyId id, const Vector3& force) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    b->rigid->applyCentralForce(ToBt(force));
    b->rigid->activate(true);
}

void BulletPhysicsServer::ApplyForceAtPoint(PhysicsBodyId id, const Vector3& force, const Vector3& point) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    b->rigid->applyForce(ToBt(force), ToBt(point) - b->rigid->getCenterOfMassPosition());
    b->rigid->activate(true);
}

void BulletPhysicsServer::ApplyTorque(PhysicsBodyId id, const Vector3& torque) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    // Works like ApplyForce but on the spin, and lasts for one step.
    b->rigid->applyTorque(ToBt(torque));
    b->rigid->activate(true);
}

void BulletPhysicsServer::ApplyTorqueImpulse(PhysicsBodyId id, const Vector3& impulse) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    b->rigid->applyTorqueImpulse(ToBt(impulse));
    b->rigid->activate(true);
}

bool BulletPhysicsServer::IsSleeping(PhysicsBodyId id) const {
    Body* b = Find(id);
    // Static bodies are also marked sleeping in Bullet, so the type test keeps them from counting
    // as bodies at rest.
    return b && b->type == PhysicsBodyType::Dynamic && !b->rigid->isActive();
}

void BulletPhysicsServer::Sleep(PhysicsBodyId id) {
    Body* b = Find(id);
    if (!b || b->type != PhysicsBodyType::Dynamic) return;
    // Clears the motion first, so that the body does not resume its old speed on waking.
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
    b->rigid->setActivationState(ISLAND_SLEEPING);
}

void BulletPhysicsServer::WakeUp(PhysicsBodyId id) {
    Body* b = Find(id);
    if (b && b->type == PhysicsBodyType::Dynamic) b->rigid->activate(true);
}

void BulletPhysicsServer::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->world.setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must fall the new way when they wake.
    for (auto& slot : slots_) {
        // Bodies that opted out of gravity are passed over and keep their own value.
        if (slot->alive && slot->type == PhysicsBodyType::Dynamic && slot->useGravity) {
            slot->rigid->setGravity(ToBt(gravity));
        }
    }
}

void BulletPhysicsServer::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (layer < 0 || layer > 31 || layerMasks_[layer] == mask) return;
    layerMasks_[layer] = mask;
    // Bullet copies the mask when a body is added, so live bodies are added again to pick up the
    // new table. Only this layer's row changes; the other layer's row is left to the caller.
    for (auto& slot : slots_) {
        if (!slot->alive) continue;
        RemoveFromWorld(*slot);
        AddToWorld(*slot);
    }
}

void BulletPhysicsServer::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    // The stored pair serves bodies created later, and this loop updates the ones that already
    // exist.
    for (auto& slot : slots_) {
        if (slot->alive) slot->rigid->setSleepingThresholds(linear, angular);
    }
}

void BulletPhysicsServer::Step(float dt) {
    // Returns before gathering, so the contacts of the last real step stay available.
    if (dt <= 0) return;
    world_->world.stepSimulation(dt, 0);  // exactly one step of dt; the caller accumulates time
    GatherContacts();
}

// Turns Bullet's manifolds into pairs_ and points_ in three passes: copy the points with a pair
// key, sort them, then cut the sorted run into pairs. Both lists are rebuilt on each call, so
// results must be read before the next step.
void BulletPhysicsServer::GatherContacts() {
    scratch_.clear();
    btCollisionDispatcher& dispatcher = world_->dispatcher;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        // A manifold can exist while only the bounding boxes overlap, with no point of contact.
        if (count == 0) continue;
        int s0 = m->getBody0()->getUserIndex(), s1 = m->getBody1()->getUserIndex();
        // Pairs are keyed with the lower slot as "a" whatever order Bullet keeps the bodies in.
        bool swap = s1 < s0;
        const BulletShape& shape0 = *slots_[s0]->shape;
        const BulletShape& shape1 = *slots_[s1]->shape;
        // The lower slot takes the upper half: slots 7 and 3 give 3 << 32 | 7 in either order, so
        // several manifolds of one pair merge.
        uint64_t key = swap ? (uint64_t(s1) << 32 | uint32_t(s0)) : (uint64_t(s0) << 32 | uint32_t(s1));
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            PhysicsContactPoint out;
            // Overlapping points sit between the surfaces. A point still apart is one Bullet predicted
            // for a swept body (the first body of its manifold): it lies on the surface about to be hit.
            out.point =
                FromBt(p.getDistance() <= 0 ? (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f
                                            : p.getPositionWorldOnB());
            // Bullet's normal points from its second body to its first. Negating it on a swap
            // makes it always point towards "a", the lower slot.
            out.normal = FromBt(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            out.separation = p.getDistance();
            out.impulse = p.getAppliedImpulse();
            // The indices name the child shape that was touched, and the tag tells the caller
            // which of its shapes that is.
            uint32_t tag0 = shape0.TagOf(p.m_index0), tag1 = shape1.TagOf(p.m_index1);
            out.tagA = swap ? tag1 : tag0;
            out.tagB = swap ? tag0 : tag1;
            scratch_.push_back({key, out});
        }
    }
    // Deepest point first within each pair, pairs in a stable order.
    std::sort(scratch_.begin(), scratch_.end(), [](const KeyedPoint& x, const KeyedPoint& y) {
        // Separation is negative for overlap, so ascending order puts the deepest point first.
        return x.key != y.key ? x.key < y.key : x.point.separation < y.point.separation;
    });
    pairs_.clear();
    points_.clear();
    uint64_t lastKey = 0;
    for (const KeyedPoint& kp : scratch_) {
        // A change of key starts a new pair. Keys K, K, L give one pair with first point 0 and
        // count 2, then one with first point 2 and count 1.
        if (pairs_.empty() || kp.key != lastKey) {
            pairs_.push_back({IdOf(int(kp.key >> 32)), IdOf(int(kp.key & 0xffffffffu)),
                              static_cast<uint32_t>(points_.size()), 0});
            lastKey = kp.key;
        }
        points_.push_back(kp.point);
        pairs_.back().pointCount++;
    }
}

namespace {

// Keeps the closest hit as Bullet's base class does, and adds a layer filter, an optional skip of
// triggers and the index of the child shape that was hit.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Replaces Bullet's two-way group and mask test: only the ray's mask decides. A body
        // without shapes has group 0 and cannot pass.
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || obj->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction <= m_closestHitFraction) {
            // For a compound shape Bullet puts the child's index in this field; without shape
            // info, -1 is passed on to TagOf.
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        }
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

    uint32_t layerMask;
    bool hitTriggers;
    int childIndex = -1;
};

}  // namespace

std::optional<PhysicsRayHit> BulletPhysicsServer::Raycast(const Vector3& origin, const Vector3& direction,
                                                          float maxDistance, uint32_t layerMask,
                                                          bool hitTriggers) const {
    Vector3 dir = direction.Normalized();
    float length = std::min(maxDistance, kMaxRayLength);
    // A direction too short to normalise finds nothing, and the negated test also rejects a NaN
    // length.
    if (dir == Vector3::Zero() || !(length > 0)) return std::nullopt;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback callback(from, to, layerMask, hitTriggers);
    world_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    int slot = callback.m_collisionObject->getUserIndex();
    PhysicsRayHit hit;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    // The fraction runs over the shortened ray, so it is scaled by length and not by maxDistance:
    // 0.25 of 40 is 10.
    hit.distance = callback.m_closestHitFraction * length;
    hit.body = IdOf(slot);
    hit.tag = slots_[slot]->shape->TagOf(callback.childIndex);
    return hit;
}

}  // namespace engine::bullet
