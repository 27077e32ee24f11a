/*
 * Looks up the mediation at the moment of the click, so one installed after Awake is still found;
 * without one, the click only logs a warning.
 */
#include "game/services/ads/AppLovinDebugButton.h"

#include "engine/core/Log.h"
#include "game/services/ads/AdMediation.h"
#include "game/services/ads/ButtonHook.h"

void AppLovinDebugButton::Awake() {
    ButtonHook::OnClick(*this, [] {
        if (AdMediation* mediation = AdMediation::Current())
            mediation->ShowMediationDebugger();
        else
            engine::Log::Warning("[AppLovinDebugButton] No ad-mediation SDK is installed");
    });
}
