/*
 * Drives number labels frame by frame and checks what they show, how they count and when they skip
 * counting. DisplayWorld supplies the scene, the tweens and a small text table, and WithLabel
 * builds a component together with its label. A test then calls Set or raises an event, steps the
 * clock and compares CurrentValue, the target that is there at once, with AnimatedValue, the
 * number on its way to it. Counts are expected to be over within half a second, so tests that read
 * the final text wait 0.6 s.
 */
#include <gtest/gtest.h>

#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/framework/ComboMultiplierCounter.h"
#include "game/ui/framework/Counter.h"
#include "game/ui/framework/CurrencyCounter.h"
#include "game/ui/framework/HPCounter.h"
#include "game/ui/framework/ScoreCounter.h"
#include "tests/game/ui/framework/DisplayWorld.h"

namespace {

class CounterTest : public test::DisplayWorld {
protected:
    float LabelScale(Counter& c) { return LabelOf(c).GetTransform().LocalScale().x; }
};

TEST_F(CounterTest, TheAuthoredTextIsTheFormatAndStaysUntilTheFirstValue) {
    // The authored text is looked up as a key: the table turns ScoreFormat into "Score {0}", and
    // 12 takes the place of {0}. Until Initialize runs, the bare key stays on the label.
    auto& score = WithLabel<Counter>("ScoreFormat");
    EXPECT_EQ(LabelOf(score).GetText(), "ScoreFormat");
    score.Initialize(12);
    EXPECT_EQ(LabelOf(score).GetText(), "Score 12");
    auto& raw = WithLabel<Counter>("x{0}");  // no translation: the key is the format
    raw.Initialize(3);
    EXPECT_EQ(LabelOf(raw).GetText(), "x3");
}

TEST_F(CounterTest, SetCountsWhileTheLabelSwellsThenShrinksBack) {
    auto& c = WithLabel<Counter>("ScoreFormat");
    Step();
    c.Set(100);
    EXPECT_EQ(c.CurrentValue(), 100);
    StepSeconds(0.15f);
    EXPECT_NEAR(LabelScale(c), 1.1f, 1e-4f);
    EXPECT_GT(c.AnimatedValue(), 0);
    EXPECT_LT(c.AnimatedValue(), 100);
    StepSeconds(0.35f);
    EXPECT_EQ(LabelOf(c).GetText(), "Score 100");
    EXPECT_NEAR(LabelScale(c), 1.1f, 1e-4f);  // swollen until the number has arrived
    StepSeconds(0.15f);
    EXPECT_NEAR(LabelScale(c), 1, 1e-4f);
}

TEST_F(CounterTest, ASetDuringACountContinuesFromTheNumberShown) {
    auto& c = WithLabel<Counter>("ScoreFormat");
    Step();
    c.Set(100);
    StepSeconds(0.25f);
    int shown = c.AnimatedValue();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 100);
    c.Set(0);
    EXPECT_EQ(c.AnimatedValue(), shown);  // nothing jumped to the old target
    // Starting from the shown number lets the maximum catch even a single frame that heads for 100
    // before turning back. Forty frames must also be enough to reach 0.
    int highest = shown;
    for (int i = 0; i < 40; ++i) {
        Step();
        highest = std::max(highest, c.AnimatedValue());
    }
    EXPECT_EQ(highest, shown);
    EXPECT_EQ(c.AnimatedValue(), 0);
}

TEST_F(CounterTest, AValueSetOnAHiddenCounterIsShownAtOnceAndDoesNotCountLater) {
    auto& c = WithLabel<Counter>("ScoreFormat");
    Step();
    c.GetSceneObject().SetActive(false);
    c.Set(40);
    EXPECT_EQ(LabelOf(c).GetText(), "Score 40");
    // A count left over from the hidden Set would show up here, as a number other than 40 or a
    // swollen label.
    c.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(c.AnimatedValue(), 40);
    EXPECT_FLOAT_EQ(LabelScale(c), 1);
    c.Set(40);  // the same value: shown at once as well
    EXPECT_EQ(c.AnimatedValue(), 40);
}

TEST_F(CounterTest, ScoreFollowsTotalsAndEachLevelStartsAtZero) {
    auto& score = WithLabel<ScoreCounter>("ScoreFormat");
    Step();
    ScoreAdded(5, 5, {}).Invoke();
    StepSeconds(0.6f);
    EXPECT_EQ(LabelOf(score).GetText(), "Score 5");
    // No frame passes between the event and the check, so the reset to 0 must skip the count.
    LevelStarted(1, 3, 0.2f).Invoke();
    EXPECT_EQ(LabelOf(score).GetText(), "Score 0");
}

TEST_F(CounterTest, CurrencyAndHitPointsStartFromTheSaveAndFollowOnlyTheirOwnSavable) {
    // The save is written before the counter exists, because the label must read 70 before any
    // frame has run.
    GameState::Default().Get<CurrencySavable>()->SetValue(70);
    int startHp = GameState::Default().Get<HPSavable>()->Value();
    auto& currency = WithLabel<CurrencyCounter>("{0}");
    auto& hp = WithLabel<HPCounter>("{0}");
    EXPECT_EQ(LabelOf(currency).GetText(), "70");
    EXPECT_EQ(hp.CurrentValue(), startHp);
    Step();
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    EXPECT_EQ(currency.CurrentValue(), 70);
    GameState::Default().Get<CurrencySavable>()->SetValue(95);
    Step();
    EXPECT_EQ(currency.CurrentValue(), 95);
    EXPECT_EQ(hp.CurrentValue(), startHp);
    GameState::Default().Get<HPSavable>()->SetValue(startHp + 1);
    Step();
    EXPECT_EQ(hp.CurrentValue(), startHp + 1);
    StepSeconds(0.6f);
    EXPECT_EQ(LabelOf(currency).GetText(), "95");
}

TEST_F(CounterTest, ComboMultiplierShowsOnlyAboveOneAndEveryLevelHidesIt) {
    engine::SceneObject& combo = MakeObject("Combo");
    // The counter sits below the object that gets switched off, so hiding the combo takes the
    // number off screen with it.
    auto& counter = WithLabel<Counter>("x{0}", &combo.GetTransform());
    combo.AddComponent<ComboMultiplierCounter>();
    Step();
    ComboMultiplierChanged(3).Invoke();
    EXPECT_TRUE(combo.ActiveSelf());
    EXPECT_EQ(counter.CurrentValue(), 3);
    ComboMultiplierChanged(1).Invoke();
    EXPECT_FALSE(combo.ActiveSelf());
    ComboMultiplierChanged(2).Invoke();
    LevelStarted(0, 3, 0).Invoke();
    EXPECT_FALSE(combo.ActiveSelf());
    EXPECT_EQ(LabelOf(counter).GetText(), "x0");  // at once: the counter is off screen
}

}  // namespace
