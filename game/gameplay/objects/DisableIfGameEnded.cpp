#include "game/gameplay/objects/DisableIfGameEnded.h"

#include "game/gameplay/objects/LevelResumable.h"

void DisableIfGameEnded::Awake() {
    subscriptions_.Subscribe<LevelFinished>(this, &DisableIfGameEnded::OnLevelFinished);
    subscriptions_.Subscribe<ReviveUsed>(this, &DisableIfGameEnded::OnReviveUsed);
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

// A revive continues the level the end switched off: without this the spawners stayed off and the
// revived level could neither be won nor lost.
void DisableIfGameEnded::OnReviveUsed(const ReviveUsed&) {
    CancelInvoke("DisableAll");
    for (const engine::Ref<engine::Component>& script : _scripts) {
        if (!script || script->Enabled()) continue;
        script->SetEnabled(true);
        if (auto* resumable = dynamic_cast<LevelResumable*>(script.Get())) resumable->ResumeLevel();
    }
}
