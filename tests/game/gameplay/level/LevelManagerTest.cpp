/*
 * Runs a level manager in a headless world and checks which level it spawns and with what progress
 * and difficulty a level starts. Levels are built in memory from templates, and LevelLog turns the
 * resulting events into strings that are easy to compare. The usual order is to save an index,
 * report how the level finished and then raise the transition, which uses both to replace the
 * current level. A start request is a separate path that turns its index into progress and
 * difficulty through two curves.
 */
#include "game/gameplay/level/LevelManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/save/Savables.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;

struct LevelLog {
    std::vector<std::string> spawned;
    std::vector<std::string> started;
    EventSubscriptions subscriptions;
    LevelLog() {
        subscriptions.Subscribe<LevelSpawned>(this, &LevelLog::OnLevelSpawned);
        subscriptions.Subscribe<LevelStarted>(this, &LevelLog::OnLevelStarted);
    }
    void OnLevelSpawned(const LevelSpawned& e) {
        spawned.push_back(e.CustomLevel ? e.CustomLevel->Name() : "none");
    }
    void OnLevelStarted(const LevelStarted& e) {
        // Puts index, progress and difficulty into one string, such as "10 8 1", so one comparison
        // covers the whole event.
        started.push_back(engine::Format("{0} {1} {2}", e.LevelIndex, e.RequiredProgress, e.Difficulty));
    }
    // Hands over the recorded names and leaves the list empty, so the next call returns just what
    // was spawned since this one.
    std::vector<std::string> TakeSpawned() { return std::exchange(spawned, {}); }
};

class LevelManagerTest : public test::GameplayWorld {
protected:
    static void SetUpTestSuite() { engine::RegisterContentTypes(); }

    engine::Template& MakeTemplate(const std::string& name) {
        nlohmann::json doc = {{"class", "Template"}, {"root", {{"name", name}}}};
        engine::ContentProblems problems;
        // The vector holds pointers, so the returned reference stays valid when later templates
        // make it grow.
        templates.push_back(engine::Template::FromJson(doc, name + ".json", problems));
        return *templates.back();
    }
    /// Level "L<i>" made of a root and one part.
    CustomLevel& MakeLevel(const std::string& name) {
        auto level = std::make_unique<CustomLevel>();
        level->SetName(name);
        // The first template becomes the root of the spawned level and the second its child, as in
        // "L2(Clone)" with "L2Part(Clone)" below it.
        level->Templates = {&MakeTemplate(name), &MakeTemplate(name + "Part")};
        levels.push_back(std::move(level));
        return *levels.back();
    }
    LevelManager& AddManager(int count, int minRandom, int playedSize, CustomLevel* testLevel = nullptr) {
        std::vector<engine::LazyRef<CustomLevel>> list;
        for (int i = 0; i < count; ++i) list.emplace_back(&MakeLevel(engine::Format("L{0}", i)));
        // Stays open until this method returns, so all fields are set while the manager's creation
        // is still batched. The levels are made beforehand.
        engine::Scene::CreationBatch batch(GetScene());
        auto* manager = GetScene().CreateObject("LevelManager").AddComponent<LevelManager>();
        test::SetField(*manager, "_customLevels", list);
        test::SetField(*manager, "_minRandomLevel", minRandom);
        test::SetField(*manager, "_playedLevelsSize", playedSize);
        test::SetField(*manager, "_requiredProgressCurve", engine::Curve::Linear(0, 0.99f, 10, 7.9f + 0.99f));
        test::SetField(*manager, "_difficultyCurve", engine::Curve::Linear(0, -0.5f, 10, 2));
        if (testLevel) test::SetField(*manager, "_testLevel", Ref<CustomLevel>(testLevel));
        return *manager;
    }
    // Writes to the default game state, which starts as a fresh install for each test; the manager
    // picks the value up at its next load.
    static void SaveIndex(int i) { GameState::Default().Get<LevelIndexSavable>()->SetValue(i); }
    /// The level cycle's transition to the next level.
    static void Transition() { LevelTransitionStarted().Invoke(); }
    static void Finish(LevelResult r) { LevelFinished(0, r, 0).Invoke(); }

    std::vector<std::unique_ptr<engine::Template>> templates;
    // Declared after templates and so destroyed before them, because the levels hold pointers into
    // that list.
    std::vector<std::unique_ptr<CustomLevel>> levels;
    LevelLog log;
};

TEST_F(LevelManagerTest, TheSavedLevelIsSpawnedBeforeTheFirstFrameWithItsPartsUnderTheRoot) {
    // The index has to be saved before the first step, since that is when the initial level is
    // chosen.
    SaveIndex(2);
    LevelManager& manager = AddManager(4, 0, 0);
    Step();
    EXPECT_EQ(log.TakeSpawned(), (std::vector<std::string>{"L2"}));
    SceneObject* root = manager.CurrentLevelInstance().Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "L2(Clone)");
    ASSERT_EQ(root->GetTransform().ChildCount(), 1);
    EXPECT_EQ(root->GetTransform().GetChild(0)->GetSceneObject().Name(), "L2Part(Clone)");
}

TEST_F(LevelManagerTest, ATransitionReplacesTheLevelAtOnceWithTheOneOfTheSavedIndex) {
    LevelManager& manager = AddManager(10, 5, 3);
    Step();
    for (int i = 1; i < 10; ++i) {
        Ref<SceneObject> previous = manager.CurrentLevelInstance();
        SaveIndex(i);
        Finish(LevelResult::Completed);
        Transition();
        // The reference is already empty right after the transition, without a frame in between.
        EXPECT_FALSE(previous) << "gone within the frame";
    }
    EXPECT_EQ(log.TakeSpawned(),
              (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
    EXPECT_EQ(manager.Selection().PlayedLevels(), (std::deque<int>{7, 8, 9}));
    SaveIndex(10);
    Transition();
    auto drawn = log.TakeSpawned();
    // Index 10 is past the ten levels, so the choice is random from 5 to 9. The queue holds 7, 8
    // and 9, which leaves 5 or 6.
    EXPECT_TRUE(drawn == std::vector<std::string>{"L5"} || drawn == std::vector<std::string>{"L6"})
        << drawn[0];
}

TEST_F(LevelManagerTest, AFailedOrLeftLevelIsLoadedAgainAndACompletedOneDrawsAgain) {
    LevelManager& manager = AddManager(6, 0, 5);
    // 50 is past the six levels, so the first choice is a random draw. That makes the repeats
    // meaningful: a new draw at the same index would have to avoid this level.
    SaveIndex(50);
    Step();
    std::string first = log.TakeSpawned().at(0);
    for (LevelResult again : {LevelResult::Failed, LevelResult::Exited}) {
        Finish(again);
        Transition();
        EXPECT_EQ(log.TakeSpawned(), (std::vector<std::string>{first}));
    }
    EXPECT_EQ(manager.Selection().PlayedLevels().size(), 1u) << "repeats leave the queue alone";
    // A completed level is not repeated, so the unchanged index 50 leads to a new draw, which
    // excludes the level still in the queue.
    Finish(LevelResult::Completed);
    Transition();
    EXPECT_NE(log.TakeSpawned().at(0), first);
}

TEST_F(LevelManagerTest, ATestLevelIsLoadedForEveryIndexButARepeatWinsOverIt) {
    CustomLevel& test = MakeLevel("Test");
    LevelManager& manager = AddManager(3, 0, 0, &test);
    Step();
    SaveIndex(1);
    Transition();
    // One entry comes from the first step at index 0, the other from the transition at index 1.
    EXPECT_EQ(log.TakeSpawned(), (std::vector<std::string>{"Test", "Test"}));
    EXPECT_TRUE(manager.Selection().PlayedLevels().empty());
    // The repeat reloads what was spawned last, whatever that was.
    LevelSpawned(Ref<CustomLevel>(levels[0].get())).Invoke();
    // Drops the entry of the event raised by hand, so that the next check sees only what the
    // manager spawned.
    log.TakeSpawned();
    Finish(LevelResult::Failed);
    Transition();
    EXPECT_EQ(log.TakeSpawned(), (std::vector<std::string>{levels[0]->Name()}));
}

TEST_F(LevelManagerTest, WithoutLevelsNothingIsSpawnedButTheLevelStillStarts) {
    AddManager(0, 0, 0);
    Step();
    EXPECT_TRUE(log.TakeSpawned().empty());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "[LevelManager]"));
    LevelStartRequested(0).Invoke();
    // Index 0 gives progress 0.99, truncated to 0, and difficulty -0.5, raised to 0, although
    // there is no level to spawn.
    EXPECT_EQ(log.started, (std::vector<std::string>{"0 0 0"}));
}

TEST_F(LevelManagerTest, TheCurvesGiveTruncatedProgressAndClampedDifficultyAlsoPastTheList) {
    AddManager(2, 0, 0);
    Step();
    // Progress 0.99 + 0.79 per index (truncated); difficulty -0.5 + 0.25 per index (clamped).
    for (int index : {0, 2, 4, 10, 14}) LevelStartRequested(index).Invoke();
    // Index 4 gives 0.99 + 3.16 = 4.15, cut to 4, and -0.5 + 1 = 0.5. Index 10 gives 8.89 and 2,
    // hence 8 and 1. Index 14 lies past the last key, where the curves hold their end values, so
    // the result is the same.
    EXPECT_EQ(log.started, (std::vector<std::string>{"0 0 0", "2 2 0", "4 4 0.5", "10 8 1", "14 8 1"}));
}

}  // namespace
