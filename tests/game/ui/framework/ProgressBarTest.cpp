/*
 * Checks bars that move a slider towards a value, print a percentage and pass the whole number on
 * to an optional counter. MakeBar builds the slider, labels and bar as one unit and leaves
 * pointers to the newest parts in the fixture. Values come in through Initialize, Set, level
 * events or the save, and arrival at the target is what OnAnimationFinished reports. The reward
 * bar depends on that arrival: its shake starts once a full bar has arrived and stops when the bar
 * empties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/framework/Counter.h"
#include "game/ui/framework/LevelProgressBar.h"
#include "game/ui/framework/ProgressBar.h"
#include "game/ui/framework/RewardProgressBar.h"
#include "game/ui/framework/UIShakeAnimation.h"
#include "tests/game/ui/framework/DisplayWorld.h"

namespace {

/// A bar that counts its arrivals.
class CountingBar : public ProgressBar {
public:
    // Counts arrivals after a movement as well as those that happen at once.
    int arrivals = 0;

protected:
    void OnAnimationFinished() override { ++arrivals; }
};

class ProgressBarTest : public test::DisplayWorld {
protected:
    /// A bar of class B with a slider running 0..`maximum` and a "completed" label.
    template <class B>
    B& MakeBar(float maximum, bool withCounter = false) {
        // Waking is held back until the batch ends, so the bar wakes with its slider, label and
        // counter in place and labelCompleted already set.
        engine::Scene::CreationBatch batch(GetScene());
        engine::SceneObject& o = MakeObject("Bar");
        slider = MakeObject("Slider", &o.GetTransform()).AddComponent<engine::Slider>();
        slider->SetMaxValue(maximum);
        label = MakeObject("Completed", &o.GetTransform()).AddComponent<engine::Text>();
        if (withCounter) {
            engine::SceneObject& c = MakeObject("Number", &o.GetTransform());
            MakeObject("Label", &c.GetTransform()).AddComponent<engine::Text>()->SetText("{0}");
            counter = c.AddComponent<Counter>();
        }
        B* bar = o.AddComponent<B>();
        test::SetField(*bar, "labelCompleted", engine::Ref<engine::Text>(label));
        return *bar;
    }

    engine::Slider* slider = nullptr;
    engine::Text* label = nullptr;
    Counter* counter = nullptr;
};

struct PercentCase {
    float value, maximum;
    const char* shown;
};

TEST_F(ProgressBarTest, ThePercentageIsTruncatedTowardsZero) {
    const PercentCase cases[] = {
        {0.999f, 1, "99% completed"}, {1, 1, "100% completed"},   {0, 1, "0% completed"},
        {0.5f, 1, "50% completed"},   {99, 100, "99% completed"}, {37.9f, 100, "37% completed"},
    };
    // Each round adds another bar to the same scene, and MakeBar repoints slider and label to it,
    // so the checks read the newest one. Truncation decides two cases: 0.999 of 1 is 99.9 and
    // shows 99, and 37.9 of 100 shows 37, where rounding would give 100 and 38. The slider keeps
    // the exact value.
    for (const PercentCase& c : cases) {
        auto& bar = MakeBar<ProgressBar>(c.maximum);
        bar.Initialize(c.value);
        EXPECT_EQ(label->GetText(), c.shown) << c.value << " of " << c.maximum;
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
    }
}

TEST_F(ProgressBarTest, SetMovesTheSliderAndArrivesOnceAtTheEnd) {
    auto& bar = MakeBar<CountingBar>(1);
    Step();
    bar.Set(0.8f);
    StepSeconds(0.25f);
    EXPECT_GT(slider->Value(), 0);
    EXPECT_LT(slider->Value(), 0.8f);
    EXPECT_EQ(bar.arrivals, 0);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_EQ(bar.arrivals, 1);
}

TEST_F(ProgressBarTest, TheSameValueOrAHiddenBarArrivesAtOnce) {
    auto& bar = MakeBar<CountingBar>(1);
    Step();
    // A new bar already stands at 0, so there is nothing to move and the arrival comes within the
    // call.
    bar.Set(0);  // already the target
    EXPECT_EQ(bar.arrivals, 1);
    bar.GetSceneObject().SetActive(false);
    bar.Set(0.6f);
    EXPECT_EQ(bar.arrivals, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    bar.GetSceneObject().SetActive(true);
    // After switching the bar back on, a leftover movement would have time to finish here and
    // raise the count to 3.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(bar.AnimatedValue(), 0.6f);
    EXPECT_EQ(bar.arrivals, 2);
}

TEST_F(ProgressBarTest, ACounterBelowTheBarShowsTheWholeNumber) {
    auto& bar = MakeBar<ProgressBar>(100, true);
    bar.Initialize(42.7f);
    EXPECT_EQ(counter->CurrentValue(), 42);
    Step();
    bar.Set(63.9f);
    StepSeconds(0.7f);
    EXPECT_EQ(counter->AnimatedValue(), 63);
}

TEST_F(ProgressBarTest, LevelBarRunsFromZeroToOneOverTheRequiredProgress) {
    MakeBar<LevelProgressBar>(1);
    Step();
    LevelStarted(0, 4, 0.2f).Invoke();
    EXPECT_EQ(label->GetText(), "0% completed");
    // The numbers are the gain, the total so far and the total required; the bar uses the last
    // two, so 1 / 4 gives 0.25 and then 4 / 4 gives 1.
    LevelProgressAdded(1, 1, 4).Invoke();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    LevelProgressAdded(3, 4, 4).Invoke();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_EQ(label->GetText(), "100% completed");
}

TEST_F(ProgressBarTest, ALevelThatNeedsNoProgressShowsFullInsteadOfNotANumber) {
    auto& bar = MakeBar<LevelProgressBar>(1);
    Step();
    // With nothing required, the plain quotient would be 0 / 0 at the start, which is not a
    // number, and 1 / 0 after the gain. The bar has to settle on 1 instead.
    LevelStarted(0, 0, 0.2f).Invoke();
    LevelProgressAdded(1, 1, 0).Invoke();
    StepSeconds(0.6f);
    EXPECT_FALSE(std::isnan(bar.CurrentValue()));
    EXPECT_FLOAT_EQ(slider->Value(), 1);
}

class RewardBarTest : public ProgressBarTest {
protected:
    RewardProgressBar& MakeRewardBar() {
        auto& bar = MakeBar<RewardProgressBar>(100);
        shake = MakeObject("Shake", &bar.GetTransform()).AddComponent<UIShakeAnimation>();
        test::SetField(*shake, "speed", 100.0f);
        // The bar exists before its shake does, so the tests change the save or step only after
        // this reference is set.
        test::SetField(bar, "shakeAnimation", engine::Ref<UIAnimation>(shake));
        return bar;
    }
    static void SetReward(int value) { GameState::Default().Get<RewardProgressSavable>()->SetValue(value); }
    float ShakeAngle() const {
        float z = shake->GetTransform().EulerAngles().z;
        // Euler angles run from 0 to 360, so a small tilt to the other side reads as, say, 355 and
        // becomes -5. Without this, a tiny negative remainder would fail the check against 0.
        return z > 180 ? z - 360 : z;
    }

    UIShakeAnimation* shake = nullptr;
};

TEST_F(RewardBarTest, OnlyAFullBarShakesAndEmptyingItRightsTheShake) {
    auto& bar = MakeRewardBar();
    Step();
    // 99 is one short of the slider's maximum of 100, so arriving there must not start the shake.
    SetReward(99);
    StepSeconds(0.6f);
    EXPECT_FALSE(shake->IsPlaying());
    SetReward(100);
    StepSeconds(0.6f);
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_NE(ShakeAngle(), 0);
    SetReward(0);
    StepSeconds(0.6f);
    EXPECT_FALSE(shake->IsPlaying());
    EXPECT_NEAR(ShakeAngle(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 0);
}

TEST_F(RewardBarTest, AFullBarStoredAtLaunchWaitsForTheNextSavableChangeToShake) {
    // The full value is stored before the bar is made, so the bar takes it over at the start
    // without an arrival.
    SetReward(100);
    MakeRewardBar();
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 100);
    EXPECT_FALSE(shake->IsPlaying());
    // The reward is still 100, so the bar is set to the value it already has and arrives at once;
    // that is why the shake plays without a step in between.
    GameState::Default().Get<CurrencySavable>()->SetValue(5);  // any savable re-synchronises the bar
    EXPECT_TRUE(shake->IsPlaying());
}

}  // namespace
