// The local ad-mediation SDK: asynchronous start-up, loads over the simulated network, callbacks held
// back to a later frame, the ad screens with their close and reward order, and the debugger screen.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/ads/MediationDebugger.h"
#include "sdk/ads/MediationSdk.h"
#include "tests/support/WorldTest.h"

namespace {

using adsdk::AdFormat;
using Calls = std::vector<std::string>;

// Runs the SDK on a simulated network with fixed timings and logs its callbacks with the frame in
// which they arrive. Time passes only through Step and StepSeconds, so a test can stop just before
// or just after a latency and can name the exact frame of a callback.
class MediationSdkTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        config.initializationLatency = 1;
        // Equal bounds leave the random window no width, so every load takes 0.5 seconds. Together
        // with a fill rate of 1, loads behave the same on each run.
        config.minLoadLatency = config.maxLoadLatency = 0.5f;
        config.fillRate = 1;
        config.closeButtonDelay = 2;
        config.interstitialDuration = 4;
        config.rewardedDuration = 6;
        Make();
    }
    void Make() {
        sdk = std::make_unique<adsdk::MediationSdk>(config);
        // The SDK does nothing by itself; this per-frame system is its clock. The null check
        // covers frames run after TearDown has released the SDK.
        App().AddSystem(engine::FrameStage::Update, [this] {
            // Unscaled time keeps latencies and ad durations running even when the game's time
            // scale is changed.
            if (sdk) sdk->Tick(engine::Time::UnscaledDeltaTime());
        });
        sdk->SetInterstitialCallbacks({[this](const std::string& id, const adsdk::AdError& e) {
                                           Note("interstitial load failed " + id + " " +
                                                std::to_string(static_cast<int>(e.code)));
                                       },
                                       [this](const std::string& id, const adsdk::AdInfo& info) {
                                           Note("interstitial hidden " + id + " " + info.placement);
                                       }});
        // The three handlers are, in order: load failed, hidden, reward. The interstitial set
        // above has only the first two.
        sdk->SetRewardedCallbacks(
            {[this](const std::string& id, const adsdk::AdError& e) {
                 Note("rewarded load failed " + id + " " + std::to_string(static_cast<int>(e.code)));
             },
             [this](const std::string& id, const adsdk::AdInfo&) { Note("rewarded hidden " + id); },
             [this](const std::string& id, const adsdk::AdReward&, const adsdk::AdInfo&) {
                 // Asks the SDK at the moment of the callback whether the ad is still up, which
                 // lets a test prove that the reward comes before the screen goes.
                 Note("reward " + id + (sdk->ShownAd() ? " (ad still on screen)" : ""));
             }});
    }
    void TearDown() override {
        // Released before the world is torn down, so the SDK does not outlive the scene in which
        // it shows its screens.
        sdk.reset();
        WorldTest::TearDown();
    }
    // Appends the frame number, for example "initialized @70". Tests compare the whole text
    // through At when the frame matters, or check only the beginning with rfind(text, 0) when it
    // does not.
    void Note(const std::string& what) {
        calls.push_back(what + " @" + std::to_string(engine::Time::FrameCount()));
    }
    // Brings the SDK past its start-up: 1.1 seconds covers the latency of 1. The log is cleared
    // afterwards, so tests that call this do not see the "initialized" entry.
    void Initialize() {
        sdk->SetSdkInitializedCallback([this] { Note("initialized"); });
        sdk->SetSdkKey("key");
        sdk->InitializeSdk();
        StepSeconds(1.1f);
        calls.clear();
    }
    /// Loads, waits out the latency and checks the ad is ready.
    void LoadReady(AdFormat format, const std::string& id) {
        // Needs an initialized, online SDK with a fill rate above 0. The 0.6 seconds that follow
        // cover the load latency of 0.5.
        format == AdFormat::Interstitial ? sdk->LoadInterstitial(id) : sdk->LoadRewardedAd(id);
        StepSeconds(0.6f);
        ASSERT_TRUE(format == AdFormat::Interstitial ? sdk->IsInterstitialReady(id)
                                                     : sdk->IsRewardedAdReady(id));
    }
    static std::string At(const std::string& what, int64_t frame) {
        return what + " @" + std::to_string(frame);
    }
    int64_t Frame() const { return engine::Time::FrameCount(); }
    void ClickClose() {
        ASSERT_TRUE(sdk->ShownAd());
        ASSERT_TRUE(sdk->ShownAd()->CloseButton());
        sdk->ShownAd()->CloseButton()->Press();
    }

    // Read when Make constructs the SDK. Tests that change the network later do so through
    // sdk->Settings().
    adsdk::AdNetworkConfig config;
    std::unique_ptr<adsdk::MediationSdk> sdk;
    Calls calls;
};

TEST_F(MediationSdkTest, InitializationIsAsynchronousAndWaitsForAConnection) {
    sdk->SetSdkInitializedCallback([this] { Note("initialized"); });
    sdk->SetSdkKey("key");
    // Offline for 3 seconds, three times the latency, and still not started. Back online, 0.9
    // seconds is too short and 1.1 in total is enough, so the time spent offline did not count.
    sdk->Settings().offline = true;
    sdk->InitializeSdk();
    StepSeconds(3);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(calls.empty());
    sdk->Settings().offline = false;
    StepSeconds(0.9f);
    EXPECT_FALSE(sdk->IsInitialized()) << "the latency counts only online";
    StepSeconds(0.2f);
    EXPECT_TRUE(sdk->IsInitialized());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("initialized", 0), 0u);
}

TEST_F(MediationSdkTest, InitializingAgainAfterStartUpCallsBackAgainAFrameLater) {
    Initialize();
    sdk->SetSdkInitializedCallback([this] { Note("initialized again"); });
    sdk->InitializeSdk();
    // Even with start-up long done, the callback does not run inside InitializeSdk; it comes in
    // the next frame.
    EXPECT_TRUE(calls.empty());
    int64_t frame = Frame();
    Step(1);
    EXPECT_EQ(calls, (Calls{At("initialized again", frame + 1)}));
}

TEST_F(MediationSdkTest, WithoutAKeyItNeverInitializes) {
    sdk->SetSdkInitializedCallback([this] { Note("initialized"); });
    sdk->InitializeSdk();
    StepSeconds(3);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Log().Contains("without an SDK key"));
}

TEST_F(MediationSdkTest, AnOfflineLoadFailsAtOnceButItsCallbackArrivesTheNextFrame) {
    Initialize();
    sdk->Settings().offline = true;
    // Taken before the load so that the expected entry can name frame + 1, the first frame after
    // the call.
    int64_t frame = Frame();
    sdk->LoadInterstitial("inter");
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    Step(1);
    EXPECT_EQ(calls, (Calls{At("interstitial load failed inter -1009", frame + 1)}));
    EXPECT_EQ(sdk->AdUnits()[0].state, adsdk::AdUnitState::Failed);
}

TEST_F(MediationSdkTest, ALoadHandlerThatLoadsAgainWaitsAFrameEachTime) {
    Initialize();
    sdk->Settings().offline = true;
    int failures = 0;
    // Replaces the fixture's handlers with one that asks for the same ad again from inside its own
    // failure callback. The hidden and reward handlers stay empty because no ad is shown here.
    sdk->SetRewardedCallbacks({[&](const std::string& id, const adsdk::AdError&) {
                                   ++failures;
                                   sdk->LoadRewardedAd(id);
                               },
                               {},
                               {}});
    sdk->LoadRewardedAd("reward");
    // The first load fails in the first frame, the load made by its handler in the second, and so
    // on: ten frames give ten failures, with an eleventh still waiting. Delivering inside the load
    // call would recurse without end.
    Step(10);
    EXPECT_EQ(failures, 10) << "one failure per frame, never a loop inside one";
}

TEST_F(MediationSdkTest, LoadsTakeTheirLatencyAndFailByTheFillRate) {
    Initialize();
    sdk->LoadInterstitial("inter");
    // 0.4 seconds is short of the 0.5 latency, and 0.6 in total is past it.
    StepSeconds(0.4f);
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));
    StepSeconds(0.2f);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
    EXPECT_TRUE(calls.empty());

    // A load with no fill still takes the full latency before it fails, unlike an offline load,
    // which fails at once.
    sdk->Settings().fillRate = 0;
    sdk->LoadRewardedAd("reward");
    StepSeconds(0.4f);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("rewarded load failed reward 204", 0), 0u);
    EXPECT_FALSE(sdk->IsRewardedAdReady("reward"));
}

TEST_F(MediationSdkTest, ALoadBeforeInitializationOrOfAnEmptyIdLoadsNothing) {
    // Before start-up a load is dropped without a trace: no callback and no ad unit. After it, a
    // rejected load is reported through the failure callback, hence the single entry at the end.
    sdk->LoadInterstitial("inter");
    Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sdk->AdUnits().empty());
    Initialize();
    sdk->LoadInterstitial("");
    Step(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("interstitial load failed  -5603", 0), 0u);
}

TEST_F(MediationSdkTest, AShownInterstitialOffersCloseAfterItsDelayAndReportsHiddenAfterItIsGone) {
    Initialize();
    LoadReady(AdFormat::Interstitial, "inter");
    sdk->ShowInterstitial("inter", "LevelTransition");
    // Valid only while the ad is up. The overlay is gone two frames after the close click, so the
    // pointer is not used past that point.
    adsdk::AdOverlay* ad = sdk->ShownAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Info().placement, "LevelTransition");
    EXPECT_FALSE(sdk->IsInterstitialReady("inter")) << "a shown ad is used up";
    // The close delay is 2 seconds: at 1.9 the button is still inactive, at 2.1 it is active.
    StepSeconds(1.9f);
    EXPECT_FALSE(ad->CloseButton()->GetSceneObject().ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(ad->CloseButton()->GetSceneObject().ActiveSelf());
    ClickClose();
    // After the click the first frame reports nothing, by the second the ad has left the screen,
    // and the third delivers the hidden callback. Game code reacting to that callback therefore
    // finds no ad on screen.
    Step(1);
    EXPECT_TRUE(calls.empty());
    Step(1);
    EXPECT_FALSE(sdk->ShownAd());
    EXPECT_TRUE(calls.empty()) << "hidden comes after the screen has gone";
    Step(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("interstitial hidden inter LevelTransition", 0), 0u);
    // Showing consumed the ad, so the unit has to be loaded again before the next show.
    EXPECT_EQ(sdk->AdUnits()[0].state, adsdk::AdUnitState::NotLoaded);
}

TEST_F(MediationSdkTest, ARewardedAdPlayedThroughPaysBeforeItClosesAndOneClosedEarlyOnlyHides) {
    Initialize();
    LoadReady(AdFormat::Rewarded, "reward");
    sdk->ShowRewardedAd("reward", "Revive");
    // Past the 6 seconds of a rewarded ad, so the reward is earned, but nothing is reported until
    // the player closes it.
    StepSeconds(6.1f);
    EXPECT_TRUE(sdk->ShownAd()->RewardEarned());
    EXPECT_TRUE(calls.empty()) << "the reward is paid when the player closes";
    ClickClose();
    // Frames are counted from the click. The reward arrives at click + 2 with the ad still up, and
    // hidden follows at click + 3.
    int64_t click = Frame();
    Step(4);
    EXPECT_EQ(calls, (Calls{At("reward reward (ad still on screen)", click + 2),
                            At("rewarded hidden reward", click + 3)}));

    calls.clear();
    LoadReady(AdFormat::Rewarded, "reward");
    sdk->ShowRewardedAd("reward", "Revive");
    // 2.5 seconds lies between the close delay of 2 and the duration of 6: the ad can be closed
    // but has earned nothing. Hidden comes at the same click + 3, with no reward before it.
    StepSeconds(2.5f);
    ClickClose();
    click = Frame();
    Step(4);
    EXPECT_EQ(calls, (Calls{At("rewarded hidden reward", click + 3)}));
}

TEST_F(MediationSdkTest, ShowingWithoutAReadyAdOrOverAnotherAdDoesNothing) {
    Initialize();
    sdk->ShowRewardedAd("reward", "Revive");
    EXPECT_FALSE(sdk->ShownAd());
    LoadReady(AdFormat::Rewarded, "reward");
    LoadReady(AdFormat::Interstitial, "inter");
    sdk->ShowRewardedAd("reward", "Revive");
    // Refused because the rewarded ad is up. The interstitial is not used up by the attempt and
    // stays ready.
    sdk->ShowInterstitial("inter", "LevelTransition");
    EXPECT_EQ(sdk->ShownAd()->Format(), AdFormat::Rewarded);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
}

TEST_F(MediationSdkTest, TheDebuggerListsUnitsWithStateAndLastErrorButNeverTheKey) {
    sdk->SetSdkKey("secret-sdk-key");
    Initialize();
    LoadReady(AdFormat::Interstitial, "inter");
    // Lowered only after the interstitial has loaded, so the list holds one ready unit and one
    // failed unit with its error.
    sdk->Settings().fillRate = 0;
    sdk->LoadRewardedAd("reward");
    StepSeconds(0.6f);
    sdk->ShowMediationDebugger();
    ASSERT_TRUE(sdk->IsMediationDebuggerShowing());
    Step(1);
    engine::SceneObject* screen = GetScene().Find("MediationDebugger");
    ASSERT_TRUE(screen);
    // A second debugger on the same SDK, made just to read its texts. The translation function
    // returns its argument unchanged, so the expected strings below are the untranslated ones.
    adsdk::MediationDebugger debugger(*sdk, GetScene(), [](const std::string& k) { return k; });
    std::string units = debugger.UnitsText();
    EXPECT_NE(units.find("Interstitial  inter\n  Ready"), std::string::npos) << units;
    EXPECT_NE(units.find("Rewarded  reward\n  Failed"), std::string::npos) << units;
    EXPECT_NE(units.find("last error: 204 No fill"), std::string::npos) << units;
    std::string all = debugger.StatusText() + debugger.NetworkText() + units;
    EXPECT_EQ(all.find("secret"), std::string::npos);
    EXPECT_NE(all.find("SDK key set: yes"), std::string::npos);
}

TEST_F(MediationSdkTest, TheDebuggerControlsChangeTheRunningNetwork) {
    Initialize();
    sdk->ShowMediationDebugger();
    Step(1);
    // Finds a control by name below the debugger's control group and presses it. The assertion
    // leaves only this lambda, so the checks after the call still run.
    auto press = [&](const std::string& name) {
        engine::SceneObject* o = GetScene().Find("MediationDebugger/SafeArea/Controls/" + name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<engine::Button>()->Press();
    };
    press("Offline");
    EXPECT_TRUE(sdk->Settings().offline);
    // One press takes a tenth off the fill rate, from the configured 1 to 0.9.
    press("FillDown");
    EXPECT_FLOAT_EQ(sdk->Settings().fillRate, 0.9f);
    press("LatencyDown");  // the window [0.5, 0.5] moves down, and stops at 0
    press("LatencyDown");
    EXPECT_FLOAT_EQ(sdk->Settings().minLoadLatency, 0);
    EXPECT_FLOAT_EQ(sdk->Settings().maxLoadLatency, 0);
    // One step up from 0 gives 0.5. Had the second press down gone on to -0.5, this would end at
    // 0.
    press("LatencyUp");
    EXPECT_FLOAT_EQ(sdk->Settings().minLoadLatency, 0.5f);
    EXPECT_FLOAT_EQ(sdk->Settings().maxLoadLatency, 0.5f);
    press("Offline");
    EXPECT_FALSE(sdk->Settings().offline);
    // Close sits beside the control group and not inside it, so it is looked up by its own path.
    // The debugger is checked a frame after the press.
    GetScene().Find("MediationDebugger/SafeArea/Close")->GetComponent<engine::Button>()->Press();
    Step(1);
    EXPECT_FALSE(sdk->IsMediationDebuggerShowing());
}

}  // namespace
