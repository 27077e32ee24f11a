#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "game/comfort/ComfortTypes.h"
#include "game/comfort/MotionComfort.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/rendering/CameraBlink.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace {

// The setting read from the real settings set and the real content tunables
// (resources/Comfort/MotionComfort.json: alpha x0.35, three flashes a second, shake x0.2, no overshoot).
class MotionComfortTest : public test::ContextTest {
protected:
    static void SetUpTestSuite() { RegisterComfortTypes(); }
    void SetUp() override {
        engine::Platform::SetDataDirectory(dir.Path());
        MotionComfort::Apply();
    }
    test::TempDirectory dir;
};

TEST_F(MotionComfortTest, OffLeavesEveryEffectAsItIs) {
    EXPECT_FALSE(MotionComfort::Enabled()) << "off until the player turns it on";
    EXPECT_FLOAT_EQ(MotionComfort::FlashAlpha(0.8f), 0.8f);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(MotionComfort::AllowFlash(i * 0.05));
    EXPECT_FLOAT_EQ(MotionComfort::ShakeScale(), 1);
    EXPECT_FLOAT_EQ(MotionComfort::OvershootScale(), 1);
    EXPECT_GT(engine::Evaluate(engine::Ease::OutBack, 0.8f), 1.0f) << "Back easing overshoots as designed";
}

TEST_F(MotionComfortTest, OnSoftensFlashesDampsMotionAndIsSavedWithTheSettings) {
    MotionComfort::SetEnabled(true);
    EXPECT_TRUE(GameSettings::Default().Get<ReducedMotionSettingSavable>()->Value());
    EXPECT_FLOAT_EQ(MotionComfort::FlashAlpha(1), 0.35f);
    EXPECT_FLOAT_EQ(MotionComfort::ShakeScale(), 0.2f);
    EXPECT_FLOAT_EQ(MotionComfort::OvershootScale(), 0);
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::OutBack, 0.8f),
                    engine::Evaluate(engine::Ease::OutBack, 0.8f, 0))
        << "UI tweens land without passing their end";
    EXPECT_LE(engine::Evaluate(engine::Ease::OutBack, 0.8f), 1.0f);

    Restart();  // written to the data directory, read back from it
    engine::Platform::SetDataDirectory(dir.Path());
    EXPECT_TRUE(MotionComfort::Enabled()) << "the setting survives a restart";
}

TEST_F(MotionComfortTest, OnAllowsAtMostThreeFlashesInAnySecond) {
    MotionComfort::SetEnabled(true);
    struct Attempt {
        double at;
        bool allowed;
    };
    const Attempt attempts[] = {
        {0.0, true},   {0.1, true}, {0.2, true}, {0.3, false},  // the fourth within a second is dropped
        {0.99, false},                                          // still within a second of the first
        {1.0, true},                                            // the first has left the window
        {1.05, false}, {1.1, true}, {1.2, true}, {1.25, false},
    };
    for (const Attempt& a : attempts) EXPECT_EQ(MotionComfort::AllowFlash(a.at), a.allowed) << "at " << a.at;
}

// The effects that flash, on a real frame loop: the camera blink peaks softer and a fourth blink within a
// second does not start.
class MotionComfortEffectsTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Platform::SetDataDirectory(dir.Path());
        engine::InstallTweens(App());
        engine::SceneObject& object = GetScene().CreateObject("Blink");
        volume = object.AddComponent<engine::PostProcessVolume>();
        object.AddComponent<CameraBlink>();
        Step();
    }
    test::TempDirectory dir;
    engine::PostProcessVolume* volume = nullptr;
};

TEST_F(MotionComfortEffectsTest, TheCameraBlinkIsSofterAndAtMostThreeASecond) {
    CameraBlinkRequested().Invoke();
    EXPECT_FLOAT_EQ(volume->weight, 1) << "off: full strength";
    Step(60);

    MotionComfort::SetEnabled(true);
    for (int blink = 0; blink < 3; ++blink) {
        CameraBlinkRequested().Invoke();
        EXPECT_FLOAT_EQ(volume->weight, 0.35f) << "blink " << blink;
        Step(6);  // a tenth of a second
    }
    const float fading = volume->weight;
    CameraBlinkRequested().Invoke();
    EXPECT_FLOAT_EQ(volume->weight, fading) << "the fourth within a second does not flash";
    Step(60);
    CameraBlinkRequested().Invoke();
    EXPECT_FLOAT_EQ(volume->weight, 0.35f) << "a second later it may again";
}

}  // namespace
