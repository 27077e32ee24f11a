// When an interstitial is due: the timer on real time, the level gate, and how each ad result moves it.
#include "engine/core/Time.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/services/ads/InterstitialAdPlacement.h"
#include "tests/game/services/ads/AdsWorld.h"

namespace {

// Each AdRequested raised during a test is checked to be a transition interstitial that respects
// the no-ads state, and is then counted. The tests judge the placement by that count and by
// Timer().
class InterstitialAdPlacementTest : public test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // The handler is kept in a member so that TearDown can take the same one off again. It
        // captures this, so it must not stay registered after the fixture is gone.
        requests_ = EventHandler<AdRequested>::Bind(this, [this](const AdRequested& e) {
            EXPECT_EQ(e.AdType, AdType::Interstitial);
            EXPECT_EQ(e.SourceId, "LevelTransition");
            EXPECT_FALSE(e.IgnoreNoAds);
            ++requested;
        });
        AdRequested::AddListener(*requests_);
    }
    void TearDown() override {
        AdRequested::RemoveListener(*requests_);
        AdsWorld::TearDown();
    }
    static void SetLevel(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }
    /// True when this transition asked for an interstitial.
    bool Transition() {
        // The count is compared right after Invoke, so this sees a request raised during the call
        // itself and not one raised in a later frame.
        int before = requested;
        LevelTransitionFinished().Invoke();
        return requested > before;
    }

    int requested = 0;
    std::optional<EventHandler<AdRequested>> requests_;
};

TEST_F(InterstitialAdPlacementTest, TheFirstInterstitialWaitsForItsIntervalAndTheFifthLevel) {
    SetLevel(4);
    InterstitialAdPlacement& placement = Spawn<InterstitialAdPlacement>();
    EXPECT_FLOAT_EQ(placement.Timer(), 30);
    StepSeconds(29.5f);
    EXPECT_FALSE(Transition());
    // 29.5 + 1 = 30.5 s is past the 30 s interval, so from here the level index alone decides.
    // Indices start at 0, so 3 is the fourth level and is refused, while 4 is the fifth and
    // passes.
    StepSeconds(1);
    SetLevel(3);
    EXPECT_FALSE(Transition()) << "below minLevelIndex";
    SetLevel(4);
    EXPECT_TRUE(Transition());
    // The request itself sets the timer to 60, before any AdFinished has arrived.
    EXPECT_FLOAT_EQ(placement.Timer(), 60);
}

TEST_F(InterstitialAdPlacementTest, TheTimerRunsOnRealTimeAndIsNotClamped) {
    InterstitialAdPlacement& placement = Spawn<InterstitialAdPlacement>();
    engine::Time::SetTimeScale(0);
    StepSeconds(40);
    engine::Time::SetTimeScale(1);
    // With the time scale at 0 the timer still falls by the full 40 s: 30 - 40 = -10.
    EXPECT_NEAR(placement.Timer(), -10, 0.05f);
}

// How each finished ad moves the timer, from a given timer value.
TEST_F(InterstitialAdPlacementTest, AdResultsMoveTheTimer) {
    // A watched ad lifts the timer to a floor and does not shorten a longer wait: rewarded gives
    // at least 20 (10 becomes 20, 35 stays), interstitial at least 60 (75 stays). An interstitial
    // with another result sets 0, and a rewarded one with another result changes nothing.
    struct Case {
        const char* name;
        float timer;
        AdType type;
        AdResult result;
        float expected;
    } cases[] = {
        {"rewarded watched at 10 s", 10, AdType::Rewarded, AdResult::Watched, 20},
        {"rewarded watched at 35 s", 35, AdType::Rewarded, AdResult::Watched, 35},
        {"rewarded watched when overdue", -5, AdType::Rewarded, AdResult::Watched, 20},
        {"rewarded skipped", 10, AdType::Rewarded, AdResult::Skipped, 10},
        {"rewarded not ready", 10, AdType::Rewarded, AdResult::NotReady, 10},
        {"rewarded no connection", 10, AdType::Rewarded, AdResult::NoConnection, 10},
        {"interstitial watched", 10, AdType::Interstitial, AdResult::Watched, 60},
        {"interstitial watched above the interval", 75, AdType::Interstitial, AdResult::Watched, 75},
        {"interstitial not ready", 60, AdType::Interstitial, AdResult::NotReady, 0},
        {"interstitial no connection", 60, AdType::Interstitial, AdResult::NoConnection, 0},
        {"interstitial skipped", 60, AdType::Interstitial, AdResult::Skipped, 0},
    };
    for (const Case& c : cases) {
        // Declared outside the block because the batch has to end, and the placement to wake with
        // its interval, before the event below is raised.
        InterstitialAdPlacement* created = nullptr;
        {
            engine::Scene::CreationBatch batch(GetScene());  // fields set before Awake, as content does
            created = GetScene().CreateObject("Placement").AddComponent<InterstitialAdPlacement>();
            test::SetField(*created, "initialInterval", c.timer);
        }
        InterstitialAdPlacement& placement = *created;
        AdFinished(c.type, c.result, "Any").Invoke();
        EXPECT_FLOAT_EQ(placement.Timer(), c.expected) << c.name;
        // The placement is removed before the next row, so no earlier one is left listening to the
        // next AdFinished.
        GetScene().DestroyImmediate(placement.GetSceneObject());
    }
}

TEST_F(InterstitialAdPlacementTest,
       AWatchedInterstitialHoldsTheNextForAMinuteAndOneThatFailedIsRetriedAtOnce) {
    SetLevel(7);
    Spawn<InterstitialAdPlacement>();
    StepSeconds(31);
    EXPECT_TRUE(Transition());
    AdFinished(AdType::Interstitial, AdResult::Watched, "LevelTransition").Invoke();
    // Of the 60 s, one is left here, so the transition is refused; another 1.1 s takes the timer
    // below zero.
    StepSeconds(59);
    EXPECT_FALSE(Transition());
    StepSeconds(1.1f);
    EXPECT_TRUE(Transition());
    // The request just made had set the timer to 60. This result puts it back to 0, so the next
    // transition may ask with no time passing.
    AdFinished(AdType::Interstitial, AdResult::NotReady, "LevelTransition").Invoke();
    EXPECT_TRUE(Transition()) << "the very next transition tries again";
}

}  // namespace
