/*
 * Gathers the unlockable items in Awake and registers value functions in Start.
 * GameAnalyticsManager keeps those functions and calls them for each event that lacks the name, so
 * the values are those of that moment.
 */
#include "game/services/analytics/TemplateAnalyticsParameters.h"

#include <charconv>

#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/Collection.h"

void TemplateAnalyticsParameters::Awake() {
    Collection* collection = Collection::Instance();
    if (!collection) return;
    // Items of type None are left out here and so do not lower the share.
    for (const engine::Ref<::Collectible>& item : collection->Collectibles())
        if (item && item->Type() != CollectibleType::None) unlocks->push_back(item);
}

void TemplateAnalyticsParameters::Start() {
    AnalyticsParameterRegistered("Currency", [] {
        return std::to_string(GameState::Default().Get<CurrencySavable>()->Value());
    }).Invoke();
    AnalyticsParameterRegistered("LevelIndex", [] {
        return std::to_string(GameState::Default().Get<LevelIndexSavable>()->Value());
    }).Invoke();
    // Without a collection the parameter is not registered at all, instead of reporting "0.00".
    if (!Collection::Instance()) return;
    std::shared_ptr<const Unlocks> items = unlocks;
    AnalyticsParameterRegistered("UnlockProgress", [items] { return FormatUnlockProgress(*items); }).Invoke();
}

std::string TemplateAnalyticsParameters::FormatUnlockProgress(const Unlocks& unlocks) {
    size_t unlocked = 0;
    // An empty reference does not count as unlocked but stays in the size that divides: one
    // unlocked of four entries gives 0.25.
    for (const auto& item : unlocks)
        if (item && item->IsUnlocked()) ++unlocked;
    double share =
        unlocks.empty() ? 0.0 : static_cast<double>(unlocked) / static_cast<double>(unlocks.size());
    // to_chars ignores the locale: always a point, whatever the device's language.
    char text[32];
    // Writes no terminating zero, hence the string is built up to end.
    auto end = std::to_chars(text, text + sizeof text, share, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
}
