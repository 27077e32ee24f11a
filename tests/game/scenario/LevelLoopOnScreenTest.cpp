#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/gameplay/spawning/ObjectsStorageWithChance.h"
#include "game/ui/screens/HomePanel.h"
#include "game/ui/screens/LevelPanel.h"
#include "game/ui/screens/LevelTransitionPanel.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

/// The screens' hand-over records, by name in the order delivered.
struct HandOver {
    std::vector<std::string> events;
    EventSubscriptions subscriptions;
    HandOver() {
        subscriptions.Subscribe<LevelStartRequested>(this, &HandOver::Note<LevelStartRequested>);
        subscriptions.Subscribe<LevelStarted>(this, &HandOver::Note<LevelStarted>);
        subscriptions.Subscribe<LevelFinished>(this, &HandOver::Note<LevelFinished>);
        subscriptions.Subscribe<LevelSummaryFinished>(this, &HandOver::Note<LevelSummaryFinished>);
        subscriptions.Subscribe<LevelTransitionStarted>(this, &HandOver::Note<LevelTransitionStarted>);
        subscriptions.Subscribe<LevelSpawned>(this, &HandOver::Note<LevelSpawned>);
        subscriptions.Subscribe<LevelTransitionFinished>(this, &HandOver::Note<LevelTransitionFinished>);
    }
    template <class E>
    void Note(const E& e) {
        events.push_back(std::string(e.EventName()));
    }
};

// The real duel scene and its screens, played through the screen: a fresh install accepts the
// consent, taps the home screen's play button, wins the duel with scripted taps, goes on from the
// summary and comes back home through the transition, one level further.
class LevelLoopOnScreenTest : public test::DuelWorld {
protected:
    // This player only throws at the enemy, so the first level's cleaning sponges get no weight.
    void SetUp() override {
        DuelWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerCleanersChance", 0));
    }
    bool ThrowInFlight() const {
        return record.playerThrows > static_cast<int>(record.progressTotals.size());
    }
    std::string HomeLevelLabel() {
        engine::SceneObject* face = GetScene().Find("HomeScreen/Content/SafeArea/LevelBadge/Label/Face");
        engine::Text* label = face ? face->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "no label";
    }

    HandOver handOver;
};

TEST_F(LevelLoopOnScreenTest, HomePlayWinTransitionAndHomeAgainOneLevelOn) {
    HomePanel& home = Screen<HomePanel>();
    LevelPanel& hud = Screen<LevelPanel>();
    LevelTransitionPanel& transition = Screen<LevelTransitionPanel>();
    Step(2);
    EXPECT_TRUE(Hidden(home)) << "waits for the consent";
    EXPECT_TRUE(Hidden(hud));
    EXPECT_TRUE(Hidden(transition));

    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);  // the consent screen's accept
    PolicyAccepted().Invoke();
    Step();
    EXPECT_TRUE(Shown(home));
    EXPECT_NE(HomeLevelLabel().find('1'), std::string::npos) << HomeLevelLabel();

    TapOn("HomePlayButton");
    StepSeconds(0.5f);
    EXPECT_TRUE(Hidden(home));
    EXPECT_TRUE(Shown(hud));
    // The first level was spawned behind the home screen before the first frame.
    EXPECT_EQ(handOver.events,
              (std::vector<std::string>{"LevelSpawned", "LevelStartRequested", "LevelStarted"}));

    for (int frame = 0; frame < 60 * 60 && record.finishes.empty(); ++frame) PlayOneFrame(!ThrowInFlight());
    ASSERT_EQ(record.finishes, std::vector<LevelResult>{LevelResult::Completed});
    StepSeconds(0.3f);
    EXPECT_TRUE(Hidden(hud));
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 1);
    StepSeconds(3.5f);  // the summary's buttons are in
    TapOn("Summary/Content/SafeArea/Continue");

    for (int frame = 0; frame < 60 * 5 && !Shown(home); ++frame) Step();
    EXPECT_TRUE(Shown(home));
    EXPECT_TRUE(Hidden(transition));
    EXPECT_EQ(handOver.events,
              (std::vector<std::string>{"LevelSpawned", "LevelStartRequested", "LevelStarted",
                                        "LevelFinished", "LevelSummaryFinished", "LevelTransitionStarted",
                                        "LevelSpawned", "LevelTransitionFinished"}));
    EXPECT_NE(HomeLevelLabel().find('2'), std::string::npos) << HomeLevelLabel();
}

}  // namespace
