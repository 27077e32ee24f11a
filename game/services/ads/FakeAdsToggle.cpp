/*
 * Links a Toggle to the stored fake-ads setting, which AppLovinAds and FakeAdPanel read on each
 * request, so a change applies from the next one.
 */
#include "game/services/ads/FakeAdsToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void FakeAdsToggle::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Warning("[FakeAdsToggle] No Toggle on " + GetSceneObject().Name());
        return;
    }
    // Set without notifying, because this only displays the stored value and is not a change by
    // the user.
    toggle->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    engine::Ref<FakeAdsToggle> self(this);
    toggle->OnValueChanged().AddListener([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
}

void FakeAdsToggle::OnValueChanged(bool on) {
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(on);
}
