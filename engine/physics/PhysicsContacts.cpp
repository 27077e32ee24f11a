#include "engine/physics/PhysicsContacts.h"

#include <algorithm>

#include <typeinfo>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

uint64_t KeyOf(PhysicsBodyId a, PhysicsBodyId b) {
    return uint64_t(a.value) << 32 | b.value;
}
PhysicsBodyId FirstOf(uint64_t key) {
    return PhysicsBodyId{uint32_t(key >> 32)};
}
PhysicsBodyId SecondOf(uint64_t key) {
    return PhysicsBodyId{uint32_t(key & 0xFFFFFFFFu)};
}

Collider* ColliderOf(const PhysicsBody& body, uint32_t tag) {
    if (tag < body.colliders.size() && body.colliders[tag]) return body.colliders[tag];
    for (Collider* c : body.colliders)
        if (c) return c;
    return nullptr;
}

// Surfaces that overlap touch. So do surfaces the solver pushed apart this step while still a little
// apart: that is how a swept body meets a thin one, and it makes the hit count in the step the bodies
// actually collide (with the velocities they collided at).
bool Touching(std::span<const PhysicsContactPoint> points, bool wasTouching) {
    for (const PhysicsContactPoint& p : points) {
        if (p.separation <= 0 || p.impulse > 0) return true;
        if (wasTouching && p.separation <= PhysicsContacts::kStayDistance) return true;
    }
    return false;
}

// The engine's own parts of a body have no contact hooks; leaving them out spares building records
// for objects that only collide (floors, walls).
// Compares the type records by address, not by name (a name compare is a strcmp per type): a class
// whose record were duplicated would only be handed contacts it ignores.
bool Listens(const Component& c) {
    const std::type_info* t = &typeid(c);
    return t != &typeid(Transform) && t != &typeid(Rigidbody) && t != &typeid(BoxCollider) &&
           t != &typeid(SphereCollider) && t != &typeid(CapsuleCollider) && t != &typeid(MeshCollider);
}

bool Resting(const PhysicsServer& server, const PhysicsBody& body) {
    return body.type == PhysicsBodyType::Static || server.IsSleeping(body.id);
}

}  // namespace

void PhysicsContacts::Update(PhysicsServer& server, const FindBody& find) {
    current_.clear();
    events_.clear();
    points_.clear();
    std::span<const PhysicsContactPoint> points = server.ContactPoints();
    for (const PhysicsContactPair& pair : server.ContactPairs()) {
        if (pair.pointCount == 0) continue;
        PhysicsBody* a = find(pair.a);
        PhysicsBody* b = find(pair.b);
        if (!a || !b || a->Orphaned() || b->Orphaned()) continue;
        uint64_t key = KeyOf(pair.a, pair.b);
        bool was = std::binary_search(previous_.begin(), previous_.end(), PairState{key});
        if (!Touching(points.subspan(pair.firstPoint, pair.pointCount), was)) continue;
        current_.push_back({key});
        bool trigger = a->trigger || b->trigger;
        // Two resting bodies say nothing new; like the enter, the stay resumes when one wakes.
        if (was && Resting(server, *a) && Resting(server, *b)) continue;
        AddEvent(was ? Kind::Stay : Kind::Enter, trigger, *a, *b,
                 points.subspan(pair.firstPoint, pair.pointCount));
    }
    std::sort(current_.begin(), current_.end());
    AddExits(find);
    previous_.swap(current_);
    Dispatch();
}

void PhysicsContacts::Forget(PhysicsBodyId id) {
    std::erase_if(previous_,
                  [id](const PairState& p) { return FirstOf(p.key) == id || SecondOf(p.key) == id; });
}

PhysicsContacts::Side PhysicsContacts::MakeSide(const PhysicsBody& body, uint32_t tag) const {
    return Side{ColliderOf(body, tag), body.EventRigidbody(), body.velocityBeforeStep};
}

void PhysicsContacts::AddEvent(Kind kind, bool trigger, const PhysicsBody& a, const PhysicsBody& b,
                               std::span<const PhysicsContactPoint> points) {
    Event e{kind,
            trigger,
            MakeSide(a, points[0].tagA),
            MakeSide(b, points[0].tagB),
            static_cast<uint32_t>(points_.size()),
            static_cast<uint32_t>(points.size())};
    if (trigger)
        e.pointCount = 0;  // overlaps carry no contact points
    else
        for (const PhysicsContactPoint& p : points)
            points_.push_back({p, ColliderOf(a, p.tagA), ColliderOf(b, p.tagB)});
    events_.push_back(std::move(e));
}

void PhysicsContacts::AddExits(const FindBody& find) {
    // Both lists are sorted: walk them together to find the pairs that ended this step.
    auto cur = current_.begin();
    for (const PairState& p : previous_) {
        while (cur != current_.end() && cur->key < p.key) ++cur;
        if (cur != current_.end() && cur->key == p.key) continue;
        PhysicsBody* a = find(FirstOf(p.key));
        PhysicsBody* b = find(SecondOf(p.key));
        if (!a || !b || a->Orphaned() || b->Orphaned()) continue;
        bool trigger = a->trigger || b->trigger;
        events_.push_back({Kind::Exit, trigger, MakeSide(*a, 0), MakeSide(*b, 0), 0, 0});
    }
}

void PhysicsContacts::Dispatch() {
    for (const Event& e : events_) {
        Deliver(e, true);
        Deliver(e, false);
    }
    scratch_ = Collision{};
    targets_.clear();
}

void PhysicsContacts::CollectTargets(const Side& side) {
    targets_.clear();
    Collider* collider = side.collider.Get();
    SceneObject& own = collider->GetSceneObject();
    for (auto& c : own.Components())
        if (Listens(*c)) targets_.emplace_back(c.get());
    if (Rigidbody* rb = side.rigidbody.Get(); rb && &rb->GetSceneObject() != &own)
        for (auto& c : rb->GetSceneObject().Components())
            if (Listens(*c)) targets_.emplace_back(c.get());
}

void PhysicsContacts::FillCollision(const Event& e, bool toA) {
    const Side& other = toA ? e.b : e.a;
    const Side& self = toA ? e.a : e.b;
    scratch_.collider = other.collider;
    scratch_.rigidbody = other.rigidbody;
    Rigidbody* rb = other.rigidbody.Get();
    scratch_.sceneObject = rb ? &rb->GetSceneObject() : &other.collider->GetSceneObject();
    scratch_.relativeVelocity = other.velocity - self.velocity;
    scratch_.impulse = Vector3::Zero();
    scratch_.contacts.clear();
    float sign = toA ? 1.0f : -1.0f;  // server normals point from b towards a
    for (uint32_t i = 0; i < e.pointCount; ++i) {
        const EventPoint& p = points_[e.firstPoint + i];
        Vector3 normal = p.point.normal * sign;
        scratch_.impulse += normal * p.point.impulse;
        scratch_.contacts.push_back({p.point.point, normal, p.point.separation,
                                     toA ? p.colliderA : p.colliderB, toA ? p.colliderB : p.colliderA});
    }
}

void PhysicsContacts::Deliver(const Event& e, bool toA) {
    const Side& self = toA ? e.a : e.b;
    const Side& other = toA ? e.b : e.a;
    // An earlier hook may have destroyed either side; a destroyed collider hears nothing.
    if (!self.collider || !other.collider) return;
    CollectTargets(self);
    if (targets_.empty()) return;
    if (!e.trigger) FillCollision(e, toA);
    for (const Ref<Component>& ref : targets_) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (e.trigger) {
            Collider* o = other.collider.Get();
            if (!o) return;
            if (e.kind == Kind::Enter)
                c->OnTriggerEnter(*o);
            else if (e.kind == Kind::Stay)
                c->OnTriggerStay(*o);
            else
                c->OnTriggerExit(*o);
        } else {
            if (e.kind == Kind::Enter)
                c->OnCollisionEnter(scratch_);
            else if (e.kind == Kind::Stay)
                c->OnCollisionStay(scratch_);
            else
                c->OnCollisionExit(scratch_);
        }
    }
}

}  // namespace engine
