#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "tests/support/TempDirectory.h"

namespace {

class Tuning : public AssetSingleton<Tuning> {};

struct Listener {
    int heard = 0;
    void On(const LevelStarted&) { ++heard; }
};

// The game's process-wide pieces, as two applications one after the other in one process see them:
// what the first leaves (a channel's Last record, its listeners, the saved sets in memory, a
// single-instance asset it found) the second starts without.
struct Piece {
    const char* name;
    std::function<void()> change;
    std::function<bool()> fresh;
};

Listener g_listener;
Tuning g_tuning;

const Piece kPieces[] = {
    {"a channel's Last record", [] { LevelStarted(3, 5, 0.5f).Invoke(); },
     [] { return LevelStarted::Last() == nullptr; }},
    {"a channel's listeners", [] { LevelStarted::AddListener(&g_listener, &Listener::On); },
     [] { return LevelStarted::ListenerCount() == 1; }},  // its own SetLast only
    {"the saved sets", [] { GameState::Default().Get<CurrencySavable>()->SetValue(42); },
     [] { return GameState::Default().Get<CurrencySavable>()->Value() == 0; }},
    {"a single-instance asset found earlier",
     [] {
         AssetLookup::SetFinder(
             [](const engine::TypeInfo&) { return std::vector<engine::Asset*>{&g_tuning}; });
         Tuning::Instance();
     },
     [] {
         // Nothing to find now: only an instance kept from before could answer.
         AssetLookup::SetFinder([](const engine::TypeInfo&) { return std::vector<engine::Asset*>{}; });
         return Tuning::Instance() == nullptr;
     }},
};

TEST(ApplicationChannelsTest, ASecondApplicationHearsNothingTheFirstRaisedOrSubscribed) {
    // Each application on a data directory of its own: what the second lacks was not just unsaved.
    const test::TempDirectory firstData, secondData;
    {
        engine::Application first;
        engine::Platform::SetDataDirectory(firstData.Path());
        for (const Piece& p : kPieces) p.change();
        for (const Piece& p : kPieces) EXPECT_FALSE(p.fresh()) << p.name << " did not change in the first";
    }
    engine::Application second;
    engine::Platform::SetDataDirectory(secondData.Path());
    for (const Piece& p : kPieces) EXPECT_TRUE(p.fresh()) << p.name << " leaked into the second";
    const int heardBefore = g_listener.heard;
    LevelStarted(4, 5, 0.5f).Invoke();
    EXPECT_EQ(g_listener.heard, heardBefore) << "a listener of the first application is not called";
    ASSERT_NE(LevelStarted::Last(), nullptr);
    EXPECT_EQ(LevelStarted::Last()->LevelIndex, 4);
}

}  // namespace
