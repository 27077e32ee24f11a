/*
 * Drives a LevelPanel purely through global events and checks what the player would see. The first
 * fixture raises one event at a time, runs a frame and compares the pendulum arrow's state and
 * active flag with a table. The second gives the panel a content group and runs 0.3 s after every
 * event before looking at whether the group's object is active. Both keep one world through a
 * test, so each expectation depends on the events before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/PendulumTargeting.h"
#include "game/ui/screens/LevelPanel.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using State = PendulumTargeting::PendulumState;
constexpr auto Started = VariableSettingPhase::Started;
constexpr auto Ended = VariableSettingPhase::Ended;

// One event sent to the HUD, then what the arrow should show.
struct Step {
    const char* what;
    std::function<void()> raise;
    State state;
    bool active;
};

class LevelPanelTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        strength = std::make_unique<FloatVariable>();
        engine::SceneObject& arrow = GetScene().CreateObject("Pendulum");
        pendulum = arrow.AddComponent<PendulumTargeting>();
        test::SetField(*pendulum, "currentStrength", strength.get());
        // The arrow starts hidden, so the first `active` expectation of true shows that the event
        // switched it on.
        arrow.SetActive(false);
        panel = GetScene().CreateObject("LevelHud").AddComponent<LevelPanel>();
        // Set before the first frame runs, so the panel already has its arrow when the first event
        // comes.
        test::SetField(*panel, "pendulumObject", engine::Ref<PendulumTargeting>(pendulum));
        Step();
    }

    // The keyword in `struct Step` is required: inside the fixture the plain name finds the
    // inherited Step() function, not the table type. Rows are not independent, since each starts
    // from the state the previous one left.
    void Run(const std::vector<struct Step>& steps) {
        for (const auto& s : steps) {
            s.raise();
            Step();
            EXPECT_EQ(pendulum->State(), s.state) << s.what;
            EXPECT_EQ(pendulum->GetSceneObject().ActiveSelf(), s.active) << s.what;
        }
    }

    std::unique_ptr<FloatVariable> strength;
    PendulumTargeting* pendulum = nullptr;
    LevelPanel* panel = nullptr;
};

// Fixing the angle or the force returns the arrow to Stop but leaves it visible; the end of the
// whole aiming phase is what hides it. The last row repeats the first to show that a hidden arrow
// comes back for another throw.
TEST_F(LevelPanelTest, TheArrowShowsForOneThrowSwingingThenFillingThenHides) {
    Run({
        {"aiming starts", [] { VariableSetting(Started).Invoke(); }, State::Stop, true},
        {"angle sweeps", [] { AngleSetting(Started).Invoke(); }, State::Start, true},
        {"angle fixed", [] { AngleSetting(Ended).Invoke(); }, State::Stop, true},
        {"force sweeps", [] { ForceSetting(Started).Invoke(); }, State::ForceSelection, true},
        {"force fixed", [] { ForceSetting(Ended).Invoke(); }, State::Stop, true},
        {"aiming over", [] { VariableSetting(Ended).Invoke(); }, State::Stop, false},
        {"next throw", [] { VariableSetting(Started).Invoke(); }, State::Stop, true},
    });
}

// Ending a level hides the arrow without stopping it, so that row expects Start together with
// inactive. The following LevelStarted resets it to Stop and leaves it hidden until aiming begins.
TEST_F(LevelPanelTest, AimingCutShortHidesTheArrowAndANewLevelStopsIt) {
    Run({
        {"aiming starts", [] { VariableSetting(Started).Invoke(); }, State::Stop, true},
        {"force sweeps", [] { ForceSetting(Started).Invoke(); }, State::ForceSelection, true},
        {"object vanished", [] { VariableSetting(Ended).Invoke(); }, State::Stop, false},
        {"aiming again", [] { VariableSetting(Started).Invoke(); }, State::Stop, true},
        {"angle sweeps", [] { AngleSetting(Started).Invoke(); }, State::Start, true},
        {"level over", [] { LevelFinished(0, LevelResult::Failed, 0).Invoke(); }, State::Start, false},
        {"next level", [] { LevelStarted(1, 3, 0.2f).Invoke(); }, State::Stop, false},
    });
}

}  // namespace

namespace {

class LevelPanelShowing : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
        // The batch stays open until SetUp returns, so it spans the creation of both objects and
        // the setting of `content`.
        engine::Scene::CreationBatch batch(GetScene());
        engine::SceneObject& root = GetScene().CreateObjectWith<engine::RectTransform>("LevelHud");
        group = GetScene()
                    .CreateObjectWith<engine::RectTransform>("Content", &root.GetTransform())
                    .AddComponent<engine::CanvasGroup>();
        panel = root.AddComponent<LevelPanel>();
        test::SetField(*panel, "content", engine::Ref<engine::CanvasGroup>(group));
    }
    bool Visible() { return group->GetSceneObject().ActiveSelf(); }
    // Raises the event, then lets 0.3 s pass so that a show or hide has ended before Visible() is
    // read.
    void Raise(const std::function<void()>& raise) {
        raise();
        StepSeconds(0.3f);
    }

    engine::CanvasGroup* group = nullptr;
    LevelPanel* panel = nullptr;
};

// Progress hides the panel when its last two numbers meet: 2 of 3 keeps it, 3 of 3 hides it. A
// revive brings it back although progress was complete, which also gives the final LevelFinished
// something to hide.
TEST_F(LevelPanelShowing, ShowsForALevelAndHidesOnceItsProgressIsCompleteOrItEnds) {
    Step();
    EXPECT_FALSE(Visible());
    Raise([] { LevelStarted(0, 3, 0.2f).Invoke(); });
    EXPECT_TRUE(Visible());
    Raise([] { LevelProgressAdded(1, 2, 3).Invoke(); });
    EXPECT_TRUE(Visible());
    Raise([] { LevelProgressAdded(1, 3, 3).Invoke(); });
    EXPECT_FALSE(Visible());
    Raise([] { ReviveUsed().Invoke(); });
    EXPECT_TRUE(Visible());
    Raise([] { LevelFinished(0, LevelResult::Failed, 0).Invoke(); });
    EXPECT_FALSE(Visible());
}

}  // namespace
