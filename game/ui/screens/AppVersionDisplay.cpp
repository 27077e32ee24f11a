/*
 * Uses the label's text both as input key and as output, so it must run once only: a second pass
 * would look up the finished version string as a key.
 */
#include "game/ui/screens/AppVersionDisplay.h"

#include "engine/core/Format.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/LocalizationManager.h"

void AppVersionDisplay::Awake() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    text->SetText(engine::Format(LocalizationManager::Localize(text->GetText()), engine::AppInfo::Version()));
}
