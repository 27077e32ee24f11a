#include "game/gameplay/objects/DisableIfGameEnded.h"

void DisableIfGameEnded::Awake() {
    subscriptions_.Subscribe<LevelFinished>(this, &DisableIfGameEnded::OnLevelFinished);
}

void DisableIfGameEnded::OnLevelFinished(const LevelFinished&) {
    Invoke("DisableAll", _delay, [this] { DisableAll(); });
}

void DisableIfGameEnded::DisableAll() {
    for (const engine::Ref<engine::Component>& script : _scripts) {
        if (!script) continue;
        script->SetEnabled(false);
        script->StopAllRoutines();
    }
}
