#pragma once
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
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/foundation/data/DesignSetup.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/enemy/FaceController.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/screen/ScreenSplatsManager.h"
#include "game/gameplay/screen/Splat.h"
#include "game/gameplay/spawning/ObjectsStorageWithChance.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/Collection.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace test {

/// What the duel reports while a scenario plays it: both sides' records, and the player's hit points as
/// they were when each record arrived.
struct DuelRecord {
    std::vector<int> progressTotals;
    std::vector<LevelResult> finishes;
    std::vector<int> hitPointsAtFinish;
    std::vector<engine::Color> enemyHitColors;
    std::vector<int> enemyHitsAtClear;
    int enemyHits = 0, enemyMisses = 0, enemyThrows = 0, clears = 0, playerThrows = 0,
        backwardPlayerThrows = 0;
    engine::Ref<engine::SceneObject> lastPlayerThrow;
    bool aimingAngle = false, aimingForce = false;
    EventSubscriptions subscriptions;

    DuelRecord() {
        subscriptions.Subscribe<LevelProgressAdded>(this, &DuelRecord::OnLevelProgressAdded);
        subscriptions.Subscribe<LevelFinished>(this, &DuelRecord::OnLevelFinished);
        subscriptions.Subscribe<AngleSetting>(this, &DuelRecord::OnAngleSetting);
        subscriptions.Subscribe<ForceSetting>(this, &DuelRecord::OnForceSetting);
        subscriptions.Subscribe<ObjectThrowed>(this, &DuelRecord::OnObjectThrowed);
        subscriptions.Subscribe<EnemyHitScreen>(this, &DuelRecord::OnEnemyHitScreen);
        subscriptions.Subscribe<EnemyMissed>(this, &DuelRecord::OnEnemyMissed);
        subscriptions.Subscribe<ScreenClearSplats>(this, &DuelRecord::OnScreenClearSplats);
        subscriptions.Subscribe<EnemyThrowsObject>(this, &DuelRecord::OnEnemyThrowsObject);
    }
    static int HitPoints() { return GameState::Default().Get<HPSavable>()->Value(); }

    void OnLevelProgressAdded(const LevelProgressAdded& e) { progressTotals.push_back(e.TotalProgress); }
    void OnLevelFinished(const LevelFinished& e) {
        finishes.push_back(e.LevelResult);
        hitPointsAtFinish.push_back(HitPoints());
    }
    void OnAngleSetting(const AngleSetting& e) {
        aimingAngle = e.AngleSettingPhase == VariableSettingPhase::Started;
    }
    void OnForceSetting(const ForceSetting& e) {
        aimingForce = e.ForceSettingPhase == VariableSettingPhase::Started;
    }
    void OnObjectThrowed(const ObjectThrowed& e) {
        if (e.Owner != Owner::Player) return;
        ++playerThrows;
        lastPlayerThrow = e.ThrowedObject;
        if (engine::Vector3::Dot(e.ForceVector, engine::Vector3::Forward()) < 0) ++backwardPlayerThrows;
    }
    void OnEnemyHitScreen(const EnemyHitScreen& e) {
        ++enemyHits;
        enemyHitColors.push_back(e.PaintColor);
    }
    void OnEnemyMissed(const EnemyMissed&) { ++enemyMisses; }
    void OnScreenClearSplats(const ScreenClearSplats&) {
        ++clears;
        enemyHitsAtClear.push_back(enemyHits);
    }
    void OnEnemyThrowsObject(const EnemyThrowsObject&) { ++enemyThrows; }
};

/// The real duel scene on real Bullet physics at real frames, with a seeded generator, played by
/// scripted taps in the middle of the screen.
class DuelWorld : public GameplayWorld {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    void SetUp() override {
        GameplayWorld::SetUp();
        BeforeLaunch();
        ASSERT_NO_FATAL_FAILURE(LoadDuel());
    }
    /// The app ends and starts again on the same data directory: a new program (engine context), the
    /// scene and every asset loaded again, the saved state read back from the files.
    void Relaunch() {
        RestartProgram();
        BeforeLaunch();
        ASSERT_NO_FATAL_FAILURE(LoadDuel());
    }
    /// What a fixture sets in each program before the scene loads (outside services, platform).
    virtual void BeforeLaunch() {}

    /// A world at real frames with physics and tweens, the duel scene loaded into it.
    void LoadDuel() {
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        MakeWorld(settings);
        engine::InstallPhysics(App(), std::make_unique<engine::bullet::BulletPhysicsServer>(),
                               engine::PhysicsSettings{});
        engine::InstallTweens(App());
        ASSERT_TRUE(engine::SceneFile::Load(GetScene(), "scenes/Duel.json"));
        angle = engine::AssetDatabase::Load<FloatVariable>("resources/Variables/ThrowAngle.json");
        force = engine::AssetDatabase::Load<FloatVariable>("resources/Variables/ThrowForce.json");
        held = engine::AssetDatabase::Load<SceneObjectVariable>("resources/Variables/PlayerHeldObject.json");
        ASSERT_TRUE(angle && force && held);
        auto managers = GetScene().FindObjectsOfType<ScreenSplatsManager>();
        ASSERT_EQ(managers.size(), 1u);
        splats = managers.front();
    }

    /// Sets how often the player's spawner draws from a storage of the shipped content, by its asset
    /// name under resources/Spawning ("PlayerCleanersChance": 0 for a player who only throws at the enemy).
    static void SetSpawnWeight(const std::string& storage, float weight) {
        auto* chance =
            engine::AssetDatabase::Load<ObjectsStorageWithChance>("resources/Spawning/" + storage + ".json");
        ASSERT_TRUE(chance) << storage;
        chance->ProbabilityDensity = weight;
    }

    /// Starts the saved level the way the play button does.
    void StartLevel() {
        Step();
        LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
    }
    bool PlayerThrowableWaiting() {
        for (Grabbable* g : GetScene().FindObjectsOfType<Grabbable>())
            if (g->Owner() == Owner::Player) return true;
        return false;
    }
    /// A press and, the frame after, its release, in the middle of the screen.
    void Tap() {
        engine::Vector2 middle(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
        engine::Input::QueuePointerDown(middle);
        Step();
        engine::Input::QueuePointerUp(middle);
    }
    /// One frame of the player's script: grab when the hand is free and `mayGrab`, fix the angle near
    /// straight ahead, fix the force in the middle of its range.
    void PlayOneFrame(bool mayGrab) {
        if (record.aimingAngle) {
            if (std::fabs(angle->Value) < 1.5f) Tap();
        } else if (record.aimingForce) {
            if (force->Value > 9 && force->Value < 11) Tap();
        } else if (mayGrab && !held->Value && PlayerThrowableWaiting()) {
            Tap();
        }
        Step();
    }
    /// The faces the enemy wears at the moment (each face value once; the neutral one stands in for none).
    std::vector<Face> FacesShown() {
        std::vector<Face> shown;
        auto controllers = GetScene().FindObjectsOfType<FaceController>();
        if (controllers.size() != 1) return shown;
        for (int f = 0; f <= static_cast<int>(Face::VeryMad); ++f) {
            engine::SceneObject* face = controllers.front()->FaceObject(static_cast<Face>(f));
            if (face && face->ActiveSelf()) shown.push_back(static_cast<Face>(f));
        }
        return shown;
    }
    /// The scene's one screen of class P (hidden ones too).
    template <class P>
    P& Screen() {
        auto panels = GetScene().FindObjectsOfType<P>(true);
        EXPECT_EQ(panels.size(), 1u);
        return *panels.front();
    }
    static bool Shown(Panel& p) {
        return p.Content()->GetSceneObject().ActiveSelf() && p.Content()->BlocksRaycasts();
    }
    static bool Hidden(Panel& p) { return !p.Content()->GetSceneObject().ActiveSelf(); }
    /// Presses and releases the pointer on the middle of a UI object, as a finger would.
    void TapOn(const std::string& name) {
        engine::SceneObject* o = GetScene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        engine::Vector3 c[4];
        static_cast<engine::RectTransform&>(o->GetTransform()).GetWorldCorners(c);
        engine::Vector2 middle((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        engine::Input::QueuePointerDown(middle);
        Step();
        engine::Input::QueuePointerUp(middle);
        Step();
    }
    /// Splat objects in the scene (the manager's list may hold some waiting for removal).
    int SplatsInScene() { return static_cast<int>(GetScene().FindObjectsOfType<Splat>().size()); }

    FloatVariable* angle = nullptr;
    FloatVariable* force = nullptr;
    SceneObjectVariable* held = nullptr;
    ScreenSplatsManager* splats = nullptr;
    DuelRecord record;
};

}  // namespace test
