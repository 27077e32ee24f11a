// The blink's fade of the volume weight, its restart from full strength, and the moment that asks for it.
#include <gtest/gtest.h>

#include "engine/render/PostProcessVolume.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/rendering/BlinkOnScreenHit.h"
#include "game/rendering/CameraBlink.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr float Duration = 0.5f;  // 30 frames of 1/60 s

// Each test starts with the volume and the blink on one object and one frame already run, so both
// components have had a frame before the first request.
class CameraBlinkTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
        engine::SceneObject& object = GetScene().CreateObject("Blink");
        volume = object.AddComponent<engine::PostProcessVolume>();
        blink = object.AddComponent<CameraBlink>();
        // The field is set by its name as text, so a renamed field has to be renamed here as well.
        test::SetField(*blink, "animationDuration", Duration);
        Step();
    }
    /// Weight after `frames` frames of a fade that started at the request.
    static float Expected(int frames) {
        // The clamp holds the result at 0 after frame 30. At frame 15, t is 0.5 and the weight (1
        // - 0.5)^2 = 0.25.
        float t = std::min(1.0f, frames / 60.0f / Duration);
        return 1 - (1 - (1 - t) * (1 - t));  // OutQuad from 1 to 0
    }

    engine::PostProcessVolume* volume = nullptr;
    CameraBlink* blink = nullptr;
};

}  // namespace

TEST_F(CameraBlinkTest, IdleAtZeroThenFadesFromOneOverTheDuration) {
    EXPECT_FLOAT_EQ(volume->weight, 0) << "a volume starts hidden whatever its data says";
    CameraBlinkRequested().Invoke();
    EXPECT_FLOAT_EQ(volume->weight, 1);
    // Sixteen frames are run but fifteen expected. The two differ by 0.25 - 0.218 = 0.032, so the
    // tolerance of 0.04 accepts either count.
    Step(16);
    EXPECT_NEAR(volume->weight, Expected(15), 0.04) << "OutQuad: a quarter left at half time";
    int frames = 16;
    // The weight must fall on every frame. The limit of 60 ends the loop if the fade never reaches
    // 0, and the frame count below then fails.
    for (float last = volume->weight; volume->weight > 0 && frames < 60; ++frames) {
        Step();
        EXPECT_LT(volume->weight, last);
        last = volume->weight;
    }
    EXPECT_NEAR(frames, 31, 1) << "the fade lasts the duration";
    Step(10);
    EXPECT_FLOAT_EQ(volume->weight, 0);
}

TEST_F(CameraBlinkTest, ARequestDuringABlinkRestartsItFromFullStrength) {
    CameraBlinkRequested().Invoke();
    // Twenty frames into the fade the weight is about (1/3)^2 = 0.11, well under the 0.2 asserted
    // next.
    Step(1 + 20);
    ASSERT_LT(volume->weight, 0.2f);
    CameraBlinkRequested().Invoke();
    EXPECT_FLOAT_EQ(volume->weight, 1);
    // These frames run past the end of the first blink, 21 + 11 = 32 against about 31. The new
    // blink should then stand near (2/3)^2 = 0.44, not at 0.
    Step(11);
    EXPECT_NEAR(volume->weight, Expected(10), 0.05) << "the old blink's end does not cut the new one";
    Step(21);
    EXPECT_FLOAT_EQ(volume->weight, 0);
}

TEST_F(CameraBlinkTest, TheEnemyHittingTheScreenAsksForABlink) {
    GetScene().CreateObject("Hits").AddComponent<BlinkOnScreenHit>();
    Step();
    EnemyHitScreen({100, 200, 0}, nullptr, 0.5f, engine::Color::White()).Invoke();
    EXPECT_FLOAT_EQ(volume->weight, 1);
    EnemyMissed().Invoke();
    EXPECT_FLOAT_EQ(volume->weight, 1);
}
