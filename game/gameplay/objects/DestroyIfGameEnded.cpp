/*
 * Answers LevelFinished, whatever its result, by scheduling the removal of its own object after
 * _delay seconds.
 */
#include "game/gameplay/objects/DestroyIfGameEnded.h"

#include "engine/scene/Scene.h"

void DestroyIfGameEnded::Awake() {
    subscriptions_.Subscribe<LevelFinished>(this, &DestroyIfGameEnded::OnLevelFinished);
}

void DestroyIfGameEnded::OnLevelFinished(const LevelFinished&) {
    Invoke("DestroyAll", _delay, [this] { DestroyAll(); });
}

void DestroyIfGameEnded::DestroyAll() {
    GetScene().Destroy(GetSceneObject());
}
