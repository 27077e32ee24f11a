#include "game/foundation/save/GameState.h"

#include "engine/core/EngineContext.h"

namespace {
// The application's sets, made on first use and destroyed with its engine context.
struct DefaultSets {
    std::unique_ptr<SavableSet> state;
    std::unique_ptr<SavableSet> settings;
};
DefaultSets& Sets() {
    return engine::EngineContext::Current().Get<DefaultSets>();
}
}  // namespace

SavableSet& GameState::Default() {
    auto& set = Sets().state;
    if (!set) set = std::make_unique<SavableSet>("DefaultGameState");
    return *set;
}

SavableSet& GameSettings::Default() {
    auto& set = Sets().settings;
    if (!set) set = std::make_unique<SavableSet>("DefaultSettings");
    return *set;
}
