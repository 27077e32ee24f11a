/*
 * Follows a panel through showing and hiding and checks its hooks, input blocking, fade and scale
 * at each stage. RecordingPanel writes its hooks into a list, and the fixture clears that list
 * after the first frame so tests see only what they cause. Show and Hide start a sequence whose
 * own hook runs when it ends, on a later frame. Starting a new one first completes the sequence
 * still running, so that earlier hook does run inside the new call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/ui/framework/PanelWorld.h"

namespace {

using Calls = std::vector<std::string>;

class PanelTest : public test::PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        panel = &MakePanel();
        panel->calls = &calls;
        Step();  // the first frame's hide
        calls.clear();
    }

    /// Runs frames for `seconds`, noting the content's smallest and largest scale and alpha on the way.
    struct Range {
        // The bounds start the wrong way round, so the first frame watched replaces all four.
        float minScale = 1e9f, maxScale = -1e9f, minAlpha = 1e9f, maxAlpha = -1e9f;
    };
    Range Watch(float seconds) {
        Range r;
        // Adding a half rounds to the nearest frame, so 0.2 s gives 12; plain truncation would
        // lose a frame whenever the product fell just below a whole number.
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            r.minScale = std::min(r.minScale, ContentScale(*panel));
            r.maxScale = std::max(r.maxScale, ContentScale(*panel));
            r.minAlpha = std::min(r.minAlpha, ContentOf(*panel).Alpha());
            r.maxAlpha = std::max(r.maxAlpha, ContentOf(*panel).Alpha());
        }
        return r;
    }

    test::RecordingPanel* panel = nullptr;
    Calls calls;
};

TEST_F(PanelTest, StartsHiddenWithoutHavingBeenShown) {
    test::RecordingPanel& fresh = MakePanel("Fresh");
    Calls own;
    fresh.calls = &own;
    // The content is still active here because the initial hide waits for the first frame. That
    // hide runs OnHide but does not count as having been shown.
    EXPECT_TRUE(ContentActive(fresh));
    Step();
    EXPECT_FALSE(ContentActive(fresh));
    EXPECT_FALSE(fresh.WasShown());
    EXPECT_EQ(own, Calls{"OnHide"});
}

TEST_F(PanelTest, HooksRunWhenTheSequenceEndsNeverInsideShowOrHide) {
    panel->Show(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ContentActive(*panel));
    // Until the show has ended, the content is visible but does not take input.
    EXPECT_FALSE(ContentOf(*panel).BlocksRaycasts());
    Step();
    EXPECT_EQ(calls, Calls{"OnShow"});
    EXPECT_TRUE(ContentOf(*panel).BlocksRaycasts());
    EXPECT_FLOAT_EQ(ContentOf(*panel).Alpha(), 1);
    EXPECT_FLOAT_EQ(ContentScale(*panel), 1);
}

TEST_F(PanelTest, ShowThenHideInOneFrameCompletesTheShowFirst) {
    panel->Show(false);
    // The hide finishes the waiting show on the spot: OnShow runs and alpha and scale jump to 1.
    // Only then does the hide begin, and its own hook waits for the next step.
    panel->Hide(false);
    EXPECT_EQ(calls, Calls{"OnShow"});
    EXPECT_TRUE(ContentActive(*panel));
    EXPECT_FLOAT_EQ(ContentOf(*panel).Alpha(), 1);
    EXPECT_FLOAT_EQ(ContentScale(*panel), 1);
    EXPECT_FALSE(ContentOf(*panel).BlocksRaycasts());  // the hide took input away again
    Step();
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(calls, (Calls{"OnShow", "OnHide"}));
    EXPECT_FALSE(ContentActive(*panel));
    EXPECT_TRUE(panel->WasShown());
}

TEST_F(PanelTest, HideThenShowMidwayRunsTheHideHookBeforeTheShowStarts) {
    panel->Show(false);
    Step();
    panel->Hide(true);
    StepSeconds(0.1f);
    // The interrupted hide ends by switching the content off, so the show must activate it after
    // that or the panel would animate unseen.
    panel->Show(true);
    EXPECT_EQ(calls, (Calls{"OnShow", "OnHide"}));
    EXPECT_TRUE(ContentActive(*panel));  // the show switched it back on after the hook
    StepSeconds(0.3f);
    EXPECT_EQ(calls, (Calls{"OnShow", "OnHide", "OnShow"}));
}

TEST_F(PanelTest, HideOnAHiddenPanelRunsTheHideAgainAndStaysSilentAboutShowing) {
    panel->Hide(true);
    StepSeconds(0.3f);
    EXPECT_EQ(calls, Calls{"OnHide"});
    EXPECT_FALSE(ContentActive(*panel));
    EXPECT_FALSE(panel->WasShown());
}

TEST_F(PanelTest, AnimatedShowFadesInAndOvershootsThenHideWindsUpAndShrinksAway) {
    panel->Show(true);
    StepSeconds(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(ContentOf(*panel).Alpha(), 0);
    EXPECT_LT(ContentOf(*panel).Alpha(), 1);
    EXPECT_FALSE(ContentOf(*panel).BlocksRaycasts());
    Range shown = Watch(0.2f);
    EXPECT_GT(shown.maxScale, 1.01f);  // OutBack passes the end before it settles
    EXPECT_EQ(calls, Calls{"OnShow"});
    EXPECT_FLOAT_EQ(ContentScale(*panel), 1);

    panel->Hide(true);
    Range hidden = Watch(0.3f);
    EXPECT_GT(hidden.maxScale, 1.01f);  // InBack swells before it shrinks
    EXPECT_FLOAT_EQ(ContentScale(*panel), 0);
    EXPECT_FLOAT_EQ(ContentOf(*panel).Alpha(), 0);
    EXPECT_EQ(calls, (Calls{"OnShow", "OnHide"}));
}

struct AnimationFlags {
    const char* name;
    bool fade, scale;
};

class PanelFlags : public PanelTest, public ::testing::WithParamInterface<AnimationFlags> {};

TEST_P(PanelFlags, SwitchedOffAnimationsHoldTheirValueThroughShowAndHide) {
    const AnimationFlags& f = GetParam();
    test::RecordingPanel& p = MakePanel("Flags");
    test::SetField(p, "useFadeAnimation", f.fade);
    test::SetField(p, "useScaleAnimation", f.scale);
    // The flags are set before the first frame, so the initial hide already respects them.
    Step();
    // Watch reads the fixture's panel, so it has to point at the one under test.
    panel = &p;
    p.Show(true);
    // With NoFade, for example, alpha stays at 1 while scale starts from 0, and both are already
    // so when Show returns.
    EXPECT_FLOAT_EQ(ContentOf(p).Alpha(), f.fade ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(ContentScale(p), f.scale ? 0.0f : 1.0f);
    Range shown = Watch(0.3f);
    p.Hide(true);
    Range hidden = Watch(0.3f);
    if (!f.fade) {
        // The smallest and the largest value over both runs being 1 proves that alpha was 1 on
        // each frame watched.
        EXPECT_FLOAT_EQ(std::min(shown.minAlpha, hidden.minAlpha), 1);
        EXPECT_FLOAT_EQ(std::max(shown.maxAlpha, hidden.maxAlpha), 1);
    }
    if (!f.scale) {
        EXPECT_FLOAT_EQ(std::min(shown.minScale, hidden.minScale), 1);
        EXPECT_FLOAT_EQ(std::max(shown.maxScale, hidden.maxScale), 1);
    }
    EXPECT_FALSE(ContentActive(p));  // switched off when the hide ends, moving or not
}

INSTANTIATE_TEST_SUITE_P(Flags, PanelFlags,
                         ::testing::Values(AnimationFlags{"NoFade", false, true},
                                           AnimationFlags{"NoScale", true, false},
                                           AnimationFlags{"Neither", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, AShowWithoutAnimationStillLandsOnItsValuesAtTheNextStep) {
    // Five seconds is far longer than one frame, so landing on 1 after a single step shows that
    // the duration plays no part without animation.
    test::SetField(*panel, "animationDuration", 5.0f);
    panel->Show(false);
    Step();
    EXPECT_FLOAT_EQ(ContentOf(*panel).Alpha(), 1);
    EXPECT_FLOAT_EQ(ContentScale(*panel), 1);
    EXPECT_EQ(calls, Calls{"OnShow"});
}

}  // namespace
