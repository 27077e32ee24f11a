/*
 * Turns contacts with throwables into EnemyGotHit events and remembers the last object counted, so
 * its further contacts are ignored until another throwable counts.
 */
#include "game/gameplay/enemy/EnemyCharacterCollisionController.h"

#include <memory>

#include "game/foundation/events/EnemyEvents.h"
#include "game/gameplay/player/Throwable.h"

void EnemyCharacterCollisionController::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.sceneObject.Get();
    if (!other || !other->GetComponent<Throwable>()) return;
    if (lastSceneObject && lastSceneObject.Get() == other) return;
    // Shared ownership of a copy lets listeners keep the collision beyond this call.
    EnemyGotHit(std::make_shared<const engine::Collision>(collision)).Invoke();
    lastSceneObject = other;
}
