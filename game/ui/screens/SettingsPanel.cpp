#include "game/ui/screens/SettingsPanel.h"

#include "engine/platform/AppInfo.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/ClickFeedback.h"

void SettingsPanel::Awake() {
    Panel::Awake();
    SavableSet& settings = GameSettings::Default();
    Bind(musicSettingToggle.Get(), settings.Get<MusicSettingSavable>());
    Bind(audioSettingToggle.Get(), settings.Get<AudioSettingSavable>());
    Bind(vibrationsSettingToggle.Get(), settings.Get<VibrationsSettingSavable>());
    subscriptions_.Subscribe<SettingsPanelRequested>(this, &SettingsPanel::OnSettingsPanelRequested);
    subscriptions_.Subscribe<BackToHomeRequested>(this, &SettingsPanel::OnBackToHomeRequested);
    engine::AppInfo::SetTargetFrameRate(TargetFrameRate);
}

// The listener keeps the savable it was bound to; a wipe of the saved data reloads the scene, which
// binds the new one.
void SettingsPanel::Bind(engine::Toggle* toggle, std::shared_ptr<SingleValueSavable<bool>> savable) {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(savable->Value());
    toggle->OnValueChanged().AddListener([savable](bool on) {
        savable->SetValue(on);
        ClickFeedback::Play();
    });
}

void SettingsPanel::OnSettingsPanelRequested(const SettingsPanelRequested&) {
    Show(true);
}

// Every back click outside a level sounds once, from here, whether or not the settings are up.
void SettingsPanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    ClickFeedback::Play();
    Hide(true);
}
