/*
 * Declares the settings screen, which shows on SettingsPanelRequested and hides on
 * BackToHomeRequested. Awake binds each toggle to its savable, subscribes to both events and sets
 * the target frame rate. From then on a flip goes from the toggle's listener straight to the
 * savable, without passing through the panel.
 */
#pragma once
#include <memory>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"

template <class T>
class SingleValueSavable;

/// Music, sound and vibration switches. Each toggle starts in its saved state; flipping it saves the new
/// state at once and clicks.
class SettingsPanel : public Panel {
public:
    static constexpr int TargetFrameRate = 60;

    void Awake() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("musicSettingToggle", musicSettingToggle);
        v("audioSettingToggle", audioSettingToggle);
        v("vibrationsSettingToggle", vibrationsSettingToggle);
    }

private:
    void OnSettingsPanelRequested(const SettingsPanelRequested& e);
    void OnBackToHomeRequested(const BackToHomeRequested& e);
    // Static because the listener needs just the savable, not the panel; a null toggle is skipped.
    static void Bind(engine::Toggle* toggle, std::shared_ptr<SingleValueSavable<bool>> savable);

    engine::Ref<engine::Toggle> musicSettingToggle;
    engine::Ref<engine::Toggle> audioSettingToggle;
    engine::Ref<engine::Toggle> vibrationsSettingToggle;
    EventSubscriptions subscriptions_;
};
