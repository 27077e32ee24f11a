/*
 * Keeps one audio source's mute state in step with a setting that is read afresh each time and not
 * stored. Settings changes and the end of an ad both go through ApplySetting, while the start of
 * an ad mutes directly.
 */
#include "game/feedback/SoundMute.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void SoundMute::Follow(engine::Ref<engine::AudioSource> source, SettingReader settingOn) {
    // Drops the earlier subscriptions first; otherwise a second Follow would have each event
    // handled twice.
    Stop();
    source_ = std::move(source);
    settingOn_ = settingOn;
    ApplySetting();
    subscriptions_.Subscribe<SavableChanged>(this, &SoundMute::OnSavableChanged);
    subscriptions_.Subscribe<AdStarted>(this, &SoundMute::OnAdStarted);
    subscriptions_.Subscribe<AdFinished>(this, &SoundMute::OnAdFinished);
}

bool SoundMute::SoundSettingOn() {
    return GameSettings::Default().Get<AudioSettingSavable>()->Value();
}

bool SoundMute::MusicSettingOn() {
    return GameSettings::Default().Get<MusicSettingSavable>()->Value();
}

void SoundMute::ApplySetting() {
    // The reader answers "audible" and the source takes "muted", hence the inversion: setting on
    // gives SetMute(false).
    if (source_ && settingOn_) source_->SetMute(!settingOn_());
}

void SoundMute::OnSavableChanged(const SavableChanged&) {
    ApplySetting();
}

void SoundMute::OnAdStarted(const AdStarted&) {
    if (source_) source_->SetMute(true);
}

void SoundMute::OnAdFinished(const AdFinished&) {
    ApplySetting();
}
