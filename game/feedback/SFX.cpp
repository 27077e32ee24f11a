/*
 * Each named method hands its own clip to the private Play, which drops the request when the sound
 * setting is off or no audio source was found. The setting is read at each call, so a change
 * counts from the next sound on.
 */
#include "game/feedback/SFX.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void SFX::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

void SFX::Play(const engine::Ref<engine::AudioClip>& clip, float pitch) {
    if (!GameSettings::Default().Get<AudioSettingSavable>()->Value() || !audioSource) return;
    audioSource->SetPitch(pitch);
    audioSource->PlayOneShot(clip.Get());
}

void SFX::ItemLand1st(float pitch) {
    Play(itemLand1st, pitch);
}
void SFX::ItemLand2ndOK(float pitch) {
    Play(itemLand2ndOK, pitch);
}
void SFX::ItemLand2ndFAIL(float pitch) {
    Play(itemLand2ndFAIL, pitch);
}
void SFX::BoxMoveOut(float pitch) {
    Play(boxMoveOut, pitch);
}
void SFX::BonusMode(float pitch) {
    Play(bonusMode, pitch);
}
void SFX::GoldClick(float pitch) {
    Play(goldClick, pitch);
}
void SFX::GoldLand(float pitch) {
    Play(goldLand, pitch);
}
void SFX::PlayVictory() {
    // Passes 1 explicitly, because a pitch of 1.5 from an earlier GoldClick would otherwise still
    // be on the source.
    Play(victory, 1);
}
void SFX::PlayDefeat() {
    Play(defeat, 1);
}
void SFX::PlayUIButton() {
    Play(uiButton, 1);
}
