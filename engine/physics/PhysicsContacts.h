#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Ref.h"
#include "engine/servers/PhysicsServer.h"

namespace engine {

class Component;

/// Turns the server's contact pairs after each step into enter, stay and exit hooks. A pair starts when
/// its surfaces first touch (they overlap, or the solver pushed them apart) and lasts while they stay
/// within kStayDistance, so a resting body does not flicker in and out. Every event is resolved into weak
/// references before any hook runs, so hooks may destroy, deactivate or change bodies freely.
class PhysicsContacts {
public:
    using FindBody = std::function<PhysicsBody*(PhysicsBodyId)>;

    void Update(PhysicsServer& server, const FindBody& find);
    /// The body is gone: its pairs end without exit hooks.
    void Forget(PhysicsBodyId id);
    /// Number of pairs currently touching (tests and diagnostics).
    size_t ActivePairs() const { return previous_.size(); }

    /// Metres of separation a touching pair may open before it counts as apart.
    static constexpr float kStayDistance = 0.01f;

private:
    enum class Kind { Enter, Stay, Exit };
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        Vector3 velocity;
    };
    struct EventPoint {
        PhysicsContactPoint point;
        Ref<Collider> colliderA, colliderB;
    };
    struct Event {
        Kind kind;
        bool trigger;
        Side a, b;
        uint32_t firstPoint, pointCount;
    };
    struct PairState {
        uint64_t key;
        bool operator<(const PairState& o) const { return key < o.key; }
    };

    Side MakeSide(const PhysicsBody& body, uint32_t tag) const;
    void AddEvent(Kind kind, bool trigger, const PhysicsBody& a, const PhysicsBody& b,
                  std::span<const PhysicsContactPoint> points);
    void AddExits(const FindBody& find);
    void Dispatch();
    void Deliver(const Event& e, bool toA);
    void FillCollision(const Event& e, bool toA);
    void CollectTargets(const Side& side);

    std::vector<PairState> previous_, current_;
    std::vector<Event> events_;
    std::vector<EventPoint> points_;
    Collision scratch_;
    std::vector<Ref<Component>> targets_;
};

}  // namespace engine
