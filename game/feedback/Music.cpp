#include "game/feedback/Music.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void Music::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    ApplySetting();
    SavableChanged::AddListener(this, &Music::OnSavableChanged);
    AdStarted::AddListener(this, &Music::OnAdStarted);
    AdFinished::AddListener(this, &Music::OnAdFinished);
}

void Music::OnDestroy() {
    SavableChanged::RemoveListener(this, &Music::OnSavableChanged);
    AdStarted::RemoveListener(this, &Music::OnAdStarted);
    AdFinished::RemoveListener(this, &Music::OnAdFinished);
}

void Music::ApplySetting() {
    if (audioSource) audioSource->SetMute(!GameSettings::Default().Get<MusicSettingSavable>()->Value());
}

void Music::OnSavableChanged(const SavableChanged&) {
    ApplySetting();
}

void Music::OnAdStarted(const AdStarted&) {
    if (audioSource) audioSource->SetMute(true);
}

void Music::OnAdFinished(const AdFinished&) {
    ApplySetting();
}
