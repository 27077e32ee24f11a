#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"

/// The one muting rule of the game's sounds: a source is muted while its setting is off and while an
/// advertisement plays; when the ad finishes it follows the setting again.
class SoundMute {
public:
    /// Reads the setting that keeps the source audible (true: audible).
    using SettingReader = bool (*)();

    /// Applies the rule to `source` now and on every later settings change and ad start or end.
    void Follow(engine::Ref<engine::AudioSource> source, SettingReader settingOn);
    /// Stops following; the source keeps its last mute state.
    void Stop() { subscriptions_.RemoveAll(); }

    static bool SoundSettingOn();
    static bool MusicSettingOn();

private:
    void ApplySetting();
    void OnSavableChanged(const SavableChanged& e);
    void OnAdStarted(const AdStarted& e);
    void OnAdFinished(const AdFinished& e);

    engine::Ref<engine::AudioSource> source_;
    SettingReader settingOn_ = nullptr;
    EventSubscriptions subscriptions_;
};
