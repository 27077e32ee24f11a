#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneFile.h"
#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/player/Grabbable.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace {

/// What the duel reports while the script plays it.
struct DuelLog {
    std::vector<int> totals;
    std::vector<LevelResult> finishes;
    int throws = 0;
    bool aimingAngle = false, aimingForce = false;
    EventSubscriptions subscriptions;
    DuelLog() {
        subscriptions.Subscribe<LevelProgressAdded>(this, &DuelLog::OnLevelProgressAdded);
        subscriptions.Subscribe<LevelFinished>(this, &DuelLog::OnLevelFinished);
        subscriptions.Subscribe<AngleSetting>(this, &DuelLog::OnAngleSetting);
        subscriptions.Subscribe<ForceSetting>(this, &DuelLog::OnForceSetting);
        subscriptions.Subscribe<ObjectThrowed>(this, &DuelLog::OnObjectThrowed);
    }
    void OnLevelProgressAdded(const LevelProgressAdded& e) { totals.push_back(e.TotalProgress); }
    void OnLevelFinished(const LevelFinished& e) { finishes.push_back(e.LevelResult); }
    void OnAngleSetting(const AngleSetting& e) { aimingAngle = e.AngleSettingPhase == VariableSettingPhase::Started; }
    void OnForceSetting(const ForceSetting& e) { aimingForce = e.ForceSettingPhase == VariableSettingPhase::Started; }
    void OnObjectThrowed(const ObjectThrowed& e) {
        if (e.Owner == Owner::Player) ++throws;
    }
};

// The real duel scene on real Bullet physics, played by scripted taps at real frames.
class PlayerWinsDuelTest : public test::GameplayWorld {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    void SetUp() override {
        GameplayWorld::SetUp();
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        MakeWorld(settings);
        engine::Input::Reset();
        engine::Screen::Reset();
        App().AddSystem(engine::FrameStage::Input, [] { engine::Input::BeginFrame(); });
        engine::InstallPhysics(App(), std::make_unique<engine::bullet::BulletPhysicsServer>(), engine::PhysicsSettings{});
        engine::InstallTweens(App());
        ASSERT_TRUE(engine::SceneFile::Load(GetScene(), "scenes/Duel.json"));
        angle = engine::AssetDatabase::Load<FloatVariable>("resources/Variables/ThrowAngle.json");
        force = engine::AssetDatabase::Load<FloatVariable>("resources/Variables/ThrowForce.json");
        held = engine::AssetDatabase::Load<SceneObjectVariable>("resources/Variables/PlayerHeldObject.json");
        ASSERT_TRUE(angle && force && held);
    }
    void TearDown() override {
        engine::Input::Reset();
        GameplayWorld::TearDown();
        engine::AssetDatabase::UnloadAll();
    }

    bool PlayerThrowableWaiting() {
        for (Grabbable* g : GetScene().FindObjectsOfType<Grabbable>())
            if (g->Owner() == Owner::Player) return true;
        return false;
    }
    /// One object at a time: the next grab waits until the last throw has landed on the enemy.
    bool ThrowInFlight() const { return log.throws > static_cast<int>(log.totals.size()); }
    /// A press and, the frame after, its release, in the middle of the screen.
    void Tap() {
        engine::Vector2 middle(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
        engine::Input::QueuePointerDown(middle);
        Step();
        engine::Input::QueuePointerUp(middle);
    }
    /// One frame of the player's script: grab when the hand is free and nothing is in flight, fix the angle near straight ahead,
    /// fix the force in the middle of its range.
    void PlayOneFrame() {
        if (log.aimingAngle) {
            if (std::fabs(angle->Value) < 1.5f) Tap();
        } else if (log.aimingForce) {
            if (force->Value > 9 && force->Value < 11) Tap();
        } else if (!held->Value && !ThrowInFlight() && PlayerThrowableWaiting()) {
            Tap();
        }
        Step();
    }

    FloatVariable* angle = nullptr;
    FloatVariable* force = nullptr;
    SceneObjectVariable* held = nullptr;
    DuelLog log;
};

TEST_F(PlayerWinsDuelTest, ScriptedTapsGrabAimAndThrowUntilTheLevelIsWon) {
    Step();
    int levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
    LevelStartRequested(levelIndex).Invoke();
    for (int frame = 0; frame < 60 * 60 && log.finishes.empty(); ++frame) PlayOneFrame();
    StepSeconds(2);  // nothing more arrives after the end

    EXPECT_EQ(log.totals, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.finishes, (std::vector<LevelResult>{LevelResult::Completed}));
    EXPECT_EQ(log.throws, 3) << "every throw hit";
}

}  // namespace
