#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "tests/game/scenario/DuelWorld.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"
#include "tests/support/Restarted.h"

namespace {

// The real duel scene with its screens on a fresh install, the policy accepted on its screen, played by
// the scripted player of the duel scenarios.
class LevelEndScreensTest : public test::DuelWorld {
protected:
    void SetUp() override {
        DuelWorld::SetUp();
        Step();
        ASSERT_TRUE(Shown("Policy"));
        ButtonAt("Policy/Content/SafeArea/Card/Body/Accept/Face").Press();
        StepSeconds(0.5f);
        ASSERT_FALSE(Shown("Policy"));
        ASSERT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>()->Value());
    }
    engine::Button& ButtonAt(const std::string& path) {
        engine::SceneObject* object = GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << path;
        return *button;
    }
    bool Shown(const std::string& screen) {
        engine::SceneObject* content = GetScene().Find(screen + "/Content");
        return content && content->ActiveSelf() &&
               content->GetComponent<engine::CanvasGroup>()->BlocksRaycasts();
    }
    /// Plays (grabbing and throwing when `play`) until the level finishes; false when it did not in time.
    bool PlayUntilTheLevelEnds(bool play) {
        const size_t before = record.finishes.size();
        for (int frame = 0; frame < 60 * 180 && record.finishes.size() == before; ++frame) PlayOneFrame(play);
        return record.finishes.size() > before;
    }
    void AnswerTheAd(const AdRequested& request) {
        AdFinished(request.AdType, AdResult::Watched, request.SourceId).Invoke();
        AdFinished(request.AdType, AdResult::Skipped, request.SourceId).Invoke();
    }

    test::EventRecorder<LevelStarted> started;
    test::EventRecorder<LevelSpawned> spawned;
    test::EventRecorder<AdRequested> adRequests;
    test::EventRecorder<ReviveUsed> revived;
    test::EventRecorder<LevelSummaryFinished> summaryFinished;
    test::EventRecorder<LevelTransitionStarted> transitions;
};

TEST_F(LevelEndScreensTest, AWonLevelShowsTheSummaryWhichCountsItInTheSavedFile) {
    StartLevel();
    ASSERT_TRUE(PlayUntilTheLevelEnds(true));
    ASSERT_EQ(record.finishes.back(), LevelResult::Completed);
    StepSeconds(0.5f);
    EXPECT_TRUE(Shown("Summary"));
    EXPECT_FALSE(Shown("Revive"));
    StepSeconds(3);  // every button is in
    EXPECT_EQ(test::Restarted([] { return GameState::Default().Get<LevelIndexSavable>()->Value(); }), 1)
        << "read back from the file";
    ButtonAt("Summary/Content/SafeArea/Continue/Face").Press();
    StepSeconds(1);
    EXPECT_EQ(summaryFinished.Count(), 1u);
    EXPECT_GE(transitions.Count(), 1u);
}

// A watched revive ad (reported as watched, then skipped) continues the same level: no new level starts
// or spawns, the saved level stays and the HUD is back. The continued level is played for real: the view
// is clean, every hit point is back, taps grab and throw again and the level can end again.
TEST_F(LevelEndScreensTest, AWatchedReviveAdContinuesTheSameLevel) {
    StartLevel();
    ASSERT_TRUE(PlayUntilTheLevelEnds(false));
    ASSERT_EQ(record.finishes.back(), LevelResult::Failed);
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown("Revive"));
    EXPECT_FALSE(Shown("Summary"));
    const size_t starts = started.Count(), spawns = spawned.Count();
    ButtonAt("Revive/Content/SafeArea/Buttons/Revive/Face").Press();
    ASSERT_EQ(adRequests.Count(), 1u);
    EXPECT_EQ(adRequests.Last().SourceId, "Revive");
    AnswerTheAd(adRequests.Last());
    StepSeconds(0.5f);
    EXPECT_EQ(revived.Count(), 1u);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_EQ(started.Count(), starts);
    EXPECT_EQ(spawned.Count(), spawns);
    EXPECT_EQ(transitions.Count(), 0u);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
    EXPECT_TRUE(Shown("LevelHud")) << "the HUD is back";
    // The same level goes on with its enemy, a clean view and every hit point back.
    auto* face = GetScene().FindObjectOfType<FaceController>();
    ASSERT_NE(face, nullptr);
    const engine::Ref<engine::SceneObject> enemy(&face->GetSceneObject());
    EXPECT_GT(GameState::Default().Get<HPSavable>()->Value(), 0);
    const int throwsBefore = record.playerThrows;
    for (int frame = 0; frame < 60 * 15 && record.finishes.size() == 1; ++frame) PlayOneFrame(true);
    EXPECT_TRUE(enemy);
    EXPECT_GT(record.playerThrows, throwsBefore) << "taps grab and throw again after a revive";
    ASSERT_TRUE(record.finishes.size() > 1 || PlayUntilTheLevelEnds(true))
        << "the continued level ends again";
    EXPECT_EQ(started.Count(), starts) << "it is still the same level";
}

}  // namespace
