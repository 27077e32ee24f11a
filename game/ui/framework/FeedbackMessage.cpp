/*
 * Pops floating texts, either given directly or picked from a key's localized variants. A key
 * without variants is shown as the text itself.
 */
#include "game/ui/framework/FeedbackMessage.h"

#include <vector>

#include "engine/core/Random.h"
#include "game/foundation/localization/LocalizationManager.h"

void FeedbackMessage::Start() {
    message = GetComponentInChildren<engine::Text>(true);
    FeedbackGraphic::Start();
}

engine::Text* FeedbackMessage::Show(const std::string& key, const engine::Vector3& worldPosition) {
    std::vector<std::string> variants = LocalizationManager::LocalizeArray(key);
    if (variants.empty()) return ShowRaw(key, worldPosition);
    // Relies on Range leaving out its upper bound: three variants give index 0, 1 or 2.
    return ShowRaw(variants[engine::Random::Range(0, static_cast<int>(variants.size()))], worldPosition);
}

engine::Text* FeedbackMessage::ShowRaw(const std::string& text, const engine::Vector3& worldPosition) {
    engine::Text* copy = FeedbackGraphic::Show(worldPosition);
    if (copy) copy->SetText(text);
    return copy;
}
