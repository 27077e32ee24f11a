/*
 * Gives screen tests a gameplay world with tweens, a log of the level cycle's events, and builders
 * for panels and buttons. A test usually writes the saved values it needs, makes a panel, raises
 * events or presses a button, then compares `record.Take()` with the expected names and asks
 * Showing or FullyShown about the panel. Panels are wired by field name inside a creation batch,
 * so their references are in place before they wake.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/framework/Panel.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace test {

/// The hand-over records of the level cycle, by name in the order delivered.
struct ScreenRecord {
    // Two kinds of entry carry a payload after a space: a start request for index 2 reads
    // "LevelStartRequested 2", and a finish reads "LevelFinished Completed".
    std::vector<std::string> events;
    // Stays -1 until a LevelFinished arrives, which tells "no finish yet" from a score of 0. Take
    // does not reset it.
    int finishedScore = -1;
    // The handlers are bound to this record's address, so the record must stay where it was built.
    // Declared after the data they write, the subscriptions are destroyed before that data.
    EventSubscriptions subscriptions;

    ScreenRecord() {
        subscriptions.Subscribe<LevelStartRequested>(this, &ScreenRecord::OnStartRequested);
        subscriptions.Subscribe<LevelStarted>(this, &ScreenRecord::OnStarted);
        subscriptions.Subscribe<LevelFinished>(this, &ScreenRecord::OnFinished);
        subscriptions.Subscribe<LevelTransitionStarted>(this, &ScreenRecord::OnTransitionStarted);
        subscriptions.Subscribe<LevelTransitionFinished>(this, &ScreenRecord::OnTransitionFinished);
        subscriptions.Subscribe<PauseToggled>(this, &ScreenRecord::OnPause);
        subscriptions.Subscribe<BackToHomeRequested>(this, &ScreenRecord::OnBackToHome);
        subscriptions.Subscribe<CollectionPanelRequested>(this, &ScreenRecord::OnCollection);
    }
    // Hands over the log and leaves it empty, so the next call returns only what was delivered in
    // between.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    void OnStartRequested(const LevelStartRequested& e) {
        events.push_back("LevelStartRequested " + std::to_string(e.Index));
    }
    void OnStarted(const LevelStarted&) { events.push_back("LevelStarted"); }
    void OnFinished(const LevelFinished& e) {
        // Exited and Completed are matched by value; whatever else the result holds is logged as
        // "Failed".
        events.push_back(std::string("LevelFinished ") + (e.LevelResult == LevelResult::Exited ? "Exited"
                                                          : e.LevelResult == LevelResult::Completed
                                                              ? "Completed"
                                                              : "Failed"));
        finishedScore = e.TotalScore;
    }
    void OnTransitionStarted(const LevelTransitionStarted&) { events.push_back("LevelTransitionStarted"); }
    void OnTransitionFinished(const LevelTransitionFinished&) { events.push_back("LevelTransitionFinished"); }
    void OnPause(const PauseToggled& e) { events.push_back(e.IsPaused ? "Paused" : "Unpaused"); }
    void OnBackToHome(const BackToHomeRequested&) { events.push_back("BackToHomeRequested"); }
    void OnCollection(const CollectionPanelRequested&) { events.push_back("CollectionPanelRequested"); }
};

/// A fresh install with tweens, and helpers to build screens the way their templates do.
class ScreensWorld : public GameplayWorld {
protected:
    static void SetUpTestSuite() { engine::RegisterEngineTypes(); }
    void SetUp() override {
        GameplayWorld::SetUp();
        engine::InstallTweens(App());
    }

    engine::SceneObject& MakeObject(const std::string& name, engine::Transform* parent = nullptr) {
        return GetScene().CreateObjectWith<engine::RectTransform>(name, parent);
    }
    /// A panel of class P with a content group, inside a creation batch so `wire` can set its fields
    /// before it wakes.
    template <class P, class Wire>
    P& MakePanel(const std::string& name, Wire wire) {
        // The batch ends when this function returns, after `wire` has run. Fields that the panel
        // reads on waking must therefore be set in `wire`; setting them on the returned panel is
        // too late.
        engine::Scene::CreationBatch batch(GetScene());
        engine::SceneObject& root = MakeObject(name);
        engine::SceneObject& c = MakeObject("Content", &root.GetTransform());
        auto* group = c.AddComponent<engine::CanvasGroup>();
        P* panel = root.AddComponent<P>();
        // Set by name, so renaming the panel's `content` field must be matched here. It is filled
        // before `wire` runs, which can therefore use it or replace it.
        SetField(*panel, "content", engine::Ref<engine::CanvasGroup>(group));
        wire(*panel, c);
        return *panel;
    }
    template <class P>
    P& MakePanel(const std::string& name) {
        return MakePanel<P>(name, [](P&, engine::SceneObject&) {});
    }
    engine::Button& MakeButton(const std::string& name, engine::SceneObject& parent) {
        return *MakeObject(name, &parent.GetTransform()).AddComponent<engine::Button>();
    }
    static bool Showing(Panel& p) { return p.Content()->GetSceneObject().ActiveSelf(); }
    // Stricter than Showing: a panel in the middle of a fade is active, but an alpha of 0.99 fails
    // the exact comparison with 1, and a panel that lets the pointer through fails too.
    static bool FullyShown(Panel& p) {
        return Showing(p) && p.Content()->Alpha() == 1 && p.Content()->BlocksRaycasts();
    }
    // Writes straight to the default GameState and raises no event itself, so call it before
    // building a screen that should start from these values.
    static void SetSaved(bool policyAccepted, int levelIndex) {
        GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(policyAccepted);
        GameState::Default().Get<LevelIndexSavable>()->SetValue(levelIndex);
    }

    // Built with the fixture, hence subscribed before SetUp runs. A test that wants only its own
    // events can call Take first and drop the result.
    ScreenRecord record;
};

}  // namespace test
