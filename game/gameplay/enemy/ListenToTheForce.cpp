/*
 * Turns an EnemyGotHit into an impulse on the Rigidbody of the same object; without a body or a
 * contact it does nothing.
 */
#include "game/gameplay/enemy/ListenToTheForce.h"

#include "engine/physics/Collision.h"

void ListenToTheForce::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    subscriptions_.Subscribe<EnemyGotHit>(this, &ListenToTheForce::OnEnemyGotHit);
}

void ListenToTheForce::OnEnemyGotHit(const EnemyGotHit& e) {
    if (!_rigidbody || !e.Collision || e.Collision->contacts.empty()) return;
    const engine::ContactPoint& contact = e.Collision->contacts.front();
    // With a unit normal, a multiplier of 1 and an impact at 4 m/s, the impulse is 4 N*s.
    const engine::Vector3 impulse =
        contact.normal * (_forceMultiplier * e.Collision->relativeVelocity.Magnitude());
    _rigidbody->AddForceAtPosition(impulse, contact.point, engine::ForceMode::Impulse);
}
