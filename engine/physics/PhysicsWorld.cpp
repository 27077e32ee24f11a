/*
 * Mirrors the scene's enabled rigidbodies and colliders as bodies on a physics server. Adding or
 * removing a component only edits a list and sets structureDirty_; the next ApplyChanges compares
 * the bodies that should exist with those in bodies_ and creates, updates or destroys the
 * difference. A step then sends transform changes to the server, simulates, copies dynamic poses
 * back and updates contacts, in that order. Transform version numbers tell outside changes from
 * the world's own writes. Each body's collider list doubles as the lookup table for the tags on
 * its shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct CurrentWorld {
    PhysicsWorld* world = nullptr;
};
// Returns a reference to the pointer kept in the current engine context, so the constructor and
// destructor can assign it.
PhysicsWorld*& CurrentSlot() {
    return EngineContext::Current().Get<CurrentWorld>().world;
}

// A kinematic body that jumps further than this in one step was placed, not moved: it teleports
// instead of hitting whatever sits at the destination with the speed of the jump.
constexpr float kTeleportDistance = 1.0f;

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, std::unique_ptr<PhysicsServer> server,
                           const PhysicsSettings& settings)
    : scene_(scene), server_(std::move(server)), settings_(settings) {
    CurrentSlot() = this;
    // The callback holds this, so the world has to stay at one address. Step hands it to the
    // contacts, which use it to turn ids into bodies.
    find_ = [this](PhysicsBodyId id) { return Find(id); };
    server_->SetGravity(settings_.gravity);
    server_->SetSleepThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
    for (int i = 0; i < 32; ++i) server_->SetLayerCollisionMask(i, settings_.layerMasks[i]);
    // Components that were enabled before the world existed join now.
    for (Rigidbody* rb : scene_.FindObjectsOfType<Rigidbody>())
        if (rb->IsActiveAndEnabled()) Add(*rb);
    for (Collider* c : scene_.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled()) Add(*c);
}

// Clears the marks on components still listed, because Add ignores a component whose registered_
// is true and a later world could not take it in.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* rb : rigidbodies_) {
        rb->registered_ = false;
        rb->body_ = {};
    }
    for (Collider* c : colliders_) {
        c->registered_ = false;
        c->attached_ = nullptr;
    }
    // Another world may have taken the slot since, and then it keeps it.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return CurrentSlot();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    settings_.gravity = gravity;
    server_->SetGravity(gravity);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Layers run from 0 to 31; a pair with an index outside that range is ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    settings_.SetLayersCollide(a, b, collide);
    server_->SetLayerCollisionMask(a, settings_.layerMasks[a]);
    server_->SetLayerCollisionMask(b, settings_.layerMasks[b]);
}

// Only queues the component: the server body is built by the next Rebuild. The registered_ check
// keeps a component that reports twice in the list once.
void PhysicsWorld::Add(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    rigidbodies_.push_back(&body);
    structureDirty_ = true;
}

// The server body stays until the next Rebuild; here only the pointers to the component are
// cleared. An entry whose rigidbody is null has no key there, so it is destroyed, and a component
// added again before then gets a new body.
void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    body.body_ = {};
    body.velocity_ = body.angularVelocity_ = Vector3::Zero();
    std::erase(rigidbodies_, &body);
    for (auto& b : bodies_) {
        if (b->rigidbody == &body) b->rigidbody = nullptr;
        if (b->attached == &body) b->attached = nullptr;
    }
    structureDirty_ = true;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    collider.attached_ = nullptr;
    std::erase(colliders_, &collider);
    for (auto& b : bodies_) {
        if (b->owner == &collider) b->owner = nullptr;
        // Nulled rather than erased, so the other colliders keep their indices and shape tags
        // still resolve: removing the first of two leaves the second at index 1. The null also
        // makes the list differ from the wanted one, which forces a reshape.
        std::replace(b->colliders.begin(), b->colliders.end(), &collider, static_cast<Collider*>(nullptr));
    }
    structureDirty_ = true;
}

// The new shape reaches the server in the next Rebuild, so several changes before then cost one
// update. Without structureDirty_, ApplyChanges would skip that Rebuild.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    for (auto& b : bodies_)
        if (std::find(b->colliders.begin(), b->colliders.end(), &collider) != b->colliders.end())
            b->shapesDirty = true;
    structureDirty_ = true;  // a trigger switch regroups bodies
}

PhysicsBodyId PhysicsWorld::BodyOf(const Rigidbody& body) {
    if (!body.registered_) return {};
    // A pending Rebuild may be what creates the body and fills in body_, so it has to run before
    // the id is read.
    ApplyChanges();
    return body.body_;
}

void PhysicsWorld::KinematicChanged(Rigidbody& rb) {
    PhysicsBody* b = Find(rb.body_);
    if (!b) return;
    b->type = rb.isKinematic ? PhysicsBodyType::Kinematic : PhysicsBodyType::Dynamic;
    server_->SetType(b->id, b->type);
}

PhysicsBody* PhysicsWorld::Find(PhysicsBodyId id) {
    auto it = byId_.find(id.value);
    return it == byId_.end() ? nullptr : it->second;
}

// Lists the bodies that should exist: one per Rigidbody, holding its solid colliders, and one for
// each trigger or collider without a Rigidbody. For example, a Rigidbody with a box, a sphere on a
// child and a trigger on another child gives two entries: box and sphere together, and the trigger
// alone with attached set. It also refreshes attached_ on each collider.
std::vector<PhysicsWorld::Wanted> PhysicsWorld::WantedBodies() const {
    std::vector<Wanted> out;
    std::unordered_map<const Rigidbody*, size_t> index;
    for (Rigidbody* rb : rigidbodies_) {
        index[rb] = out.size();
        out.push_back({rb, nullptr, nullptr, {}});
    }
    for (Collider* c : colliders_) {
        Rigidbody* rb = nullptr;
        // Starts at the collider's own object and stops at the nearest registered Rigidbody; an
        // unregistered one is passed over and the search goes on upwards.
        for (Transform* t = &c->GetTransform(); t && !rb; t = t->Parent())
            if (auto* found = t->GetSceneObject().GetComponent<Rigidbody>(); found && found->registered_)
                rb = found;
        c->attached_ = rb;
        if (rb && !c->isTrigger)
            out[index[rb]].colliders.push_back(c);
        else
            out.push_back({nullptr, c, rb, {c}});
    }
    return out;
}

// Matches existing bodies to wanted ones by component address: the Rigidbody if there is one,
// otherwise the owning collider. A matched body is updated in place and keeps its server id;
// whatever stays unmatched is destroyed or created.
void PhysicsWorld::Rebuild() {
    // Cleared before the work, so that a change reported meanwhile marks the structure dirty again
    // instead of being lost.
    structureDirty_ = false;
    std::vector<Wanted> wanted = WantedBodies();
    std::unordered_map<const void*, size_t> index;
    for (size_t i = 0; i < wanted.size(); ++i)
        index[wanted[i].rigidbody ? static_cast<const void*>(wanted[i].rigidbody) : wanted[i].owner] = i;
    std::vector<bool> taken(wanted.size(), false);
    // The index advances only past bodies that are kept, since erasing moves the next one into the
    // same slot.
    for (size_t i = 0; i < bodies_.size();) {
        PhysicsBody& b = *bodies_[i];
        const void* key = b.rigidbody ? static_cast<const void*>(b.rigidbody) : b.owner;
        auto it = key ? index.find(key) : index.end();
        if (it == index.end()) {
            Destroy(b);
            bodies_.erase(bodies_.begin() + i);
            continue;
        }
        const Wanted& w = wanted[it->second];
        taken[it->second] = true;
        if (b.colliders != w.colliders) {
            b.colliders = w.colliders;
            b.shapesDirty = true;
        }
        b.attached = w.attached;
        bool trigger = b.owner && b.owner->isTrigger;
        if (trigger != b.trigger) server_->SetTrigger(b.id, b.trigger = trigger);
        // A body without a Rigidbody is kinematic when it is attached to one, because it has to
        // follow that object; otherwise it is static.
        PhysicsBodyType type =
            b.rigidbody ? (b.rigidbody->isKinematic ? PhysicsBodyType::Kinematic : PhysicsBodyType::Dynamic)
                        : (b.attached ? PhysicsBodyType::Kinematic : PhysicsBodyType::Static);
        if (type != b.type) server_->SetType(b.id, b.type = type);
        if (b.shapesDirty) {
            server_->SetShapes(b.id, ShapesOf(b));
            b.shapesDirty = false;
            RecordVersions(b);
        }
        ++i;
    }
    for (size_t i = 0; i < wanted.size(); ++i)
        if (!taken[i]) Create(wanted[i]);
}

void PhysicsWorld::Create(const Wanted& w) {
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *owned;
    b.rigidbody = w.rigidbody;
    b.owner = w.owner;
    b.attached = w.attached;
    b.colliders = w.colliders;
    b.transform = w.rigidbody ? &w.rigidbody->GetTransform() : &w.owner->GetTransform();
    b.trigger = w.owner && w.owner->isTrigger;
    // The body has a single layer, taken from the object that carries it; layers of child collider
    // objects play no part.
    b.layer = b.transform->GetSceneObject().Layer();
    PhysicsBodyDesc desc;
    if (Rigidbody* rb = w.rigidbody) {
        b.type = rb->isKinematic ? PhysicsBodyType::Kinematic : PhysicsBodyType::Dynamic;
        desc.mass = rb->mass;
        desc.drag = rb->drag;
        desc.angularDrag = rb->angularDrag;
        desc.useGravity = rb->useGravity;
        desc.continuous = rb->collisionDetectionMode == CollisionDetectionMode::Continuous;
    } else {
        b.type = w.attached ? PhysicsBodyType::Kinematic : PhysicsBodyType::Static;
    }
    desc.type = b.type;
    desc.trigger = b.trigger;
    desc.position = b.transform->Position();
    desc.rotation = b.transform->Rotation();
    desc.layer = b.layer;
    desc.shapes = ShapesOf(b);
    b.id = server_->CreateBody(desc);
    RecordVersions(b);
    // The raw pointer stays valid when bodies_ grows or shifts, because the vector holds owning
    // pointers and not the bodies themselves.
    byId_[b.id.value] = &b;
    // Velocities set before the body existed are handed to the server once and then zeroed, so
    // from here on the server holds the only copy.
    if (Rigidbody* rb = w.rigidbody) {
        rb->body_ = b.id;
        if (rb->velocity_ != Vector3::Zero()) server_->SetVelocity(b.id, rb->velocity_);
        if (rb->angularVelocity_ != Vector3::Zero()) server_->SetAngularVelocity(b.id, rb->angularVelocity_);
        rb->velocity_ = rb->angularVelocity_ = Vector3::Zero();
    }
    bodies_.push_back(std::move(owned));
}

// Drops all the world's records of the id except the entry in bodies_, which the caller erases.
void PhysicsWorld::Destroy(PhysicsBody& b) {
    server_->DestroyBody(b.id);
    contacts_.Forget(b.id);
    byId_.erase(b.id.value);
    if (b.rigidbody) b.rigidbody->body_ = {};
}

// Expresses a collider in its body's unscaled frame. With an unrotated body at (10, 0, 0) and a
// collider whose centre lands at (10, 2, 0) in the world, the result is (0, 2, 0). Scale is
// returned separately, for MakeShape to apply.
ColliderPlacement PhysicsWorld::PlacementOf(const PhysicsBody& b, const Collider& c) const {
    const Transform& bt = *b.transform;
    const Transform& ct = c.GetTransform();
    Quaternion toBody = bt.Rotation().Inverse();
    ColliderPlacement p;
    p.scale = ct.LossyScale();
    p.center = toBody * (ct.TransformPoint(c.center) - bt.Position());
    // A collider on the body's own object gets the exact identity, free of the rounding that the
    // product would bring.
    p.rotation = &ct == &bt ? Quaternion::Identity() : (toBody * ct.Rotation()).Normalized();
    return p;
}

std::vector<PhysicsShape> PhysicsWorld::ShapesOf(PhysicsBody& b) {
    std::vector<PhysicsShape> shapes;
    b.placements.clear();
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderPlacement p = PlacementOf(b, *b.colliders[i]);
        PhysicsShape s = b.colliders[i]->MakeShape(p.scale);
        s.center = p.center;
        s.rotation = p.rotation;
        // The tag is the index in b.colliders, not in the returned list. If the second of three
        // colliders is skipped below, the shapes carry tags 0 and 2, and Raycast still finds the
        // right collider.
        s.tag = static_cast<uint32_t>(i);
        // Stored even for a skipped shape, because Push compares placements and colliders index by
        // index.
        b.placements.push_back(p);
        if (s.type == PhysicsShapeType::ConvexHull && s.points.empty())
            continue;  // a mesh collider without a mesh
        shapes.push_back(std::move(s));
    }
    return shapes;
}

void PhysicsWorld::RecordVersions(PhysicsBody& b) {
    b.version = b.transform->ChangeVersion();
    b.colliderVersions.resize(b.colliders.size());
    for (size_t i = 0; i < b.colliders.size(); ++i)
        b.colliderVersions[i] = b.colliders[i]->GetTransform().ChangeVersion();
}

void PhysicsWorld::Push(PhysicsBody& b) {
    if (int layer = b.transform->GetSceneObject().Layer(); layer != b.layer)
        server_->SetLayer(b.id, b.layer = layer);
    bool moved = b.transform->ChangeVersion() != b.version;
    bool changed = moved;
    // A child collider can move while the body's own transform stays put, so the colliders'
    // versions are checked as well.
    for (size_t i = 0; i < b.colliders.size() && !changed; ++i)
        changed = b.colliders[i]->GetTransform().ChangeVersion() != b.colliderVersions[i];
    if (!changed) return;
    // Something moved or was scaled: a collider that now sits differently in its body reshapes it.
    for (size_t i = 0; i < b.colliders.size() && !b.shapesDirty; ++i)
        b.shapesDirty = !(PlacementOf(b, *b.colliders[i]) == b.placements[i]);
    if (b.shapesDirty) {
        server_->SetShapes(b.id, ShapesOf(b));
        b.shapesDirty = false;
    }
    if (moved) {
        PhysicsPose pose{b.transform->Position(), b.transform->Rotation()};
        // Bodies that are not kinematic are always placed directly. A kinematic one is swept up to
        // the limit: a move of 0.3 is swept, a jump of 5 teleports. Rotation alone does not count
        // as distance.
        bool teleport = b.type != PhysicsBodyType::Kinematic ||
                        Vector3::Distance(pose.position, server_->GetPose(b.id).position) > kTeleportDistance;
        server_->SetPose(b.id, pose, teleport);
    }
    RecordVersions(b);
}

void PhysicsWorld::SyncTransforms() {
    // Has to come first: it replaces collider lists that hold nulls after a removal, which Push
    // would dereference.
    ApplyChanges();
    for (auto& b : bodies_) Push(*b);
}

// Only awake dynamic bodies are copied; kinematic ones take their pose from the transform, not the
// other way round.
void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies_) {
        PhysicsBody& b = *owned;
        if (!b.rigidbody || b.type != PhysicsBodyType::Dynamic || server_->IsSleeping(b.id)) continue;
        PhysicsPose pose = server_->GetPose(b.id);
        b.transform->SetPositionAndRotation(pose.position, pose.rotation);
        // Marks this write as already known. Otherwise the next Push would take it for an outside
        // move and teleport the body.
        RecordVersions(b);
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    // Read before simulating, because the step changes the velocities.
    for (auto& b : bodies_)
        b->velocityBeforeStep =
            b->type == PhysicsBodyType::Static ? Vector3::Zero() : server_->GetVelocity(b->id);
    server_->Step(dt);
    WriteBack();
    // Runs after WriteBack, so the transforms already show the result of this step when contacts
    // are handled.
    contacts_.Update(*server_, find_);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask, bool hitTriggers) {
    SyncTransforms();
    std::optional<PhysicsRayHit> hit =
        server_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
    if (!hit) return std::nullopt;
    PhysicsBody* b = Find(hit->body);
    // The tag indexes the collider list, so it is checked against the list's size; an unknown body
    // or tag counts as no hit.
    if (!b || hit->tag >= b->colliders.size()) return std::nullopt;
    RaycastHit out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    out.collider = b->colliders[hit->tag];
    out.rigidbody = b->EventRigidbody();
    return out;
}

PhysicsWorld& InstallPhysics(Application& app, std::unique_ptr<PhysicsServer> server) {
    return InstallPhysics(app, std::move(server), PhysicsSettings::Load(AppInfo::DefaultProjectFile()));
}

PhysicsWorld& InstallPhysics(Application& app, std::unique_ptr<PhysicsServer> server,
                             const PhysicsSettings& settings) {
    // A zero or negative setting leaves the current fixed step as it is.
    if (settings.fixedDeltaTime > 0) Time::SetFixedDeltaTime(settings.fixedDeltaTime);
    PhysicsWorld& world =
        app.Own(std::make_unique<PhysicsWorld>(app.GetScene(), std::move(server), settings));
    app.AddSystem(FrameStage::FixedStep, [&world] { world.Step(Time::FixedDeltaTime()); });
    return world;
}

}  // namespace engine
