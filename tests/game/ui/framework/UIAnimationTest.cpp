/*
 * Drives the UI animations through a live scene: components are put on RectTransform objects,
 * frames are stepped, and angles, scales, positions and events are read back. The rotate, shake
 * and composite cases build their objects through Make; the particle cases go through MakeBurst,
 * which has to wire a template and two end points before the component wakes. Timing expectations
 * are worked out from speeds and delays, so a change to a default duration or stagger shows up
 * here as a wrong count or angle. The last case needs no scene, because the waypoint is a pure
 * function of its arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentProblems.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/core/Time.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/ui/framework/UICompositeAnimation.h"
#include "game/ui/framework/UIParticleJumpAnimation.h"
#include "game/ui/framework/UIRotateAnimation.h"
#include "game/ui/framework/UIShakeAnimation.h"
#include "tests/game/ui/framework/PanelWorld.h"

namespace {

using engine::Vector3;

// Maps the Euler angle from the 0 to 360 range to a signed one: 350 reads as -10, while exactly
// 180 stays 180. Without it a transform a hair below zero would read as almost 360 and fail a
// check for being near zero.
float ZAngle(const engine::Transform& t) {
    float z = t.EulerAngles().z;
    return z > 180 ? z - 360 : z;
}

class UIAnimationTest : public test::PanelWorld {
protected:
    static void SetUpTestSuite() { engine::RegisterEngineTypes(); }

    // The component is added outside a creation batch, so fields set on the returned reference are
    // written after AddComponent has run. That suits fields read at the first Step or later;
    // whatever must be there on waking needs a batch, as in MakeBurst.
    template <class A>
    A& Make(const std::string& name, engine::Transform* parent = nullptr) {
        return *GetScene().CreateObjectWith<engine::RectTransform>(name, parent).AddComponent<A>();
    }
};

TEST_F(UIAnimationTest, AutoPlayDecidesBeforeTheFirstFrame) {
    auto& playing = Make<UIRotateAnimation>("Auto");
    // Set after AddComponent and before the first Step, so the component has to read it somewhere
    // in between and not while it is being added.
    test::SetField(playing, "autoPlay", true);
    auto& stopped = Make<UIRotateAnimation>("Manual");
    Step();
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
}

TEST_F(UIAnimationTest, RotationRunsOnUnscaledTimeAndStopsWhereItIs) {
    auto& spin = Make<UIRotateAnimation>("Spin");
    test::SetField(spin, "speed", 90.0f);
    Step();
    engine::Time::SetTimeScale(0);  // a paused game still spins
    spin.Play();
    // At 90 degrees a second, one unscaled second gives 90 degrees. On scaled time the angle would
    // still be 0 here.
    StepSeconds(1.0f);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(spin.CurrentRotation(), 90, 0.01f);
    EXPECT_NEAR(ZAngle(spin.GetTransform()), 90, 0.01f);
    spin.Stop();
    // Half a second more would have taken a running spin to 135 degrees, so an unchanged 90 shows
    // both that it stopped and that it did not snap back.
    StepSeconds(0.5f);
    EXPECT_NEAR(ZAngle(spin.GetTransform()), 90, 0.01f);
}

TEST_F(UIAnimationTest, ShakeSwingsBetweenItsLimitsAndStopRightsItKeepingTheSwing) {
    auto& shake = Make<UIShakeAnimation>("Shake");
    test::SetField(shake, "speed", 120.0f);  // reaches the 30 degree limit in a quarter second
    Step();
    shake.Play();
    float lowest = 0, highest = 0;
    // Sixty frames make one second, or 2 degrees a frame at this speed: 15 frames up to 30, 30
    // frames down to -30 and 15 back towards 0. Both limits are therefore reached within the loop,
    // and the exact comparisons below need the swing to be clamped at them.
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, shake.CurrentRotation());
        highest = std::max(highest, shake.CurrentRotation());
    }
    EXPECT_FLOAT_EQ(highest, 30);
    EXPECT_FLOAT_EQ(lowest, -30);
    // Taken before Stop, because Stop levels the transform while the component keeps its own angle
    // and direction. The next Play continues from these two values, not from the transform.
    float angle = shake.CurrentRotation(), direction = shake.Direction();
    shake.Stop();
    EXPECT_NEAR(ZAngle(shake.GetTransform()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(shake.CurrentRotation(), angle);
    EXPECT_FLOAT_EQ(shake.Direction(), direction);
    shake.Play();
    Step();
    EXPECT_NEAR(shake.CurrentRotation(), angle + direction * 2, 1e-3f);  // resumes from the stored angle
}

// With no speed set, the angle stays at 0 and so reaches neither limit, which leaves the direction
// at its starting value of 1.
TEST_F(UIAnimationTest, ShakeWithoutSpeedNeverMovesNorTurns) {
    auto& shake = Make<UIShakeAnimation>("Still");
    Step();
    shake.Play();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(shake.CurrentRotation(), 0);
    EXPECT_FLOAT_EQ(shake.Direction(), 1);
}

TEST_F(UIAnimationTest, CompositeForwardsToEveryAnimationBelowItButNotItself) {
    // Gathered on creation, so the tree comes first.
    engine::SceneObject& root = GetScene().CreateObjectWith<engine::RectTransform>("Composite");
    auto& own = *root.AddComponent<UIRotateAnimation>();
    auto& child = Make<UIShakeAnimation>("Child", &root.GetTransform());
    auto& hidden = Make<UIRotateAnimation>("Hidden", &child.GetTransform());
    // Switched off before the composite is added, so the gathering has to include inactive
    // objects. It also sits two levels down, which a search of direct children would miss.
    hidden.GetSceneObject().SetActive(false);
    auto& gathered = *root.AddComponent<UICompositeAnimation>();
    Step();
    gathered.Play();
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(hidden.IsPlaying());
    // The composite is an animation on the gathered root as well. It must leave itself out, or
    // Play would forward to itself, and it reports no playing state of its own.
    EXPECT_FALSE(gathered.IsPlaying());
    gathered.Stop();
    EXPECT_FALSE(own.IsPlaying() || child.IsPlaying() || hidden.IsPlaying());
}

class ParticleJumpTest : public UIAnimationTest {
protected:
    void SetUp() override {
        UIAnimationTest::SetUp();
        // The smallest template a particle can be made from: one named root with a RectTransform.
        // The fixture owns the result through coin, and the burst is handed just a reference to
        // it.
        nlohmann::json doc = {{"class", "Template"},
                              {"root", {{"name", "Coin"}, {"transform", {{"class", "RectTransform"}}}}}};
        engine::ContentProblems problems;
        coin = engine::Template::FromJson(doc, "Coin.json", problems);
        ASSERT_TRUE(coin);
        vibrations.Subscribe<VibrationRequested>(this, &ParticleJumpTest::OnVibration);
    }
    // Builds a burst from (100, 100) to (500, 900) and steps one frame, so the particles exist
    // when it returns. The end points stay in the fixture for the tests to compare positions with.
    UIParticleJumpAnimation& MakeBurst(int count, bool vibrate) {
        // The cast holds because the object is created with a RectTransform as its transform.
        source = &static_cast<engine::RectTransform&>(
            GetScene().CreateObjectWith<engine::RectTransform>("Source").GetTransform());
        destination = &static_cast<engine::RectTransform&>(
            GetScene().CreateObjectWith<engine::RectTransform>("Destination").GetTransform());
        source->SetPosition({100, 100, 0});
        destination->SetPosition({500, 900, 0});
        engine::SceneObject& o = GetScene().CreateObjectWith<engine::RectTransform>("Burst");
        UIParticleJumpAnimation* burst = nullptr;
        {
            // Holds back waking until the scope closes, so the component finds its template, count
            // and end points already set. Without the batch it could wake with none of them.
            engine::Scene::CreationBatch batch(GetScene());
            burst = o.AddComponent<UIParticleJumpAnimation>();
            test::SetField(*burst, "particle", engine::Ref<engine::Template>(coin.get()));
            test::SetField(*burst, "particleCount", count);
            test::SetField(*burst, "source", engine::Ref<engine::RectTransform>(source));
            test::SetField(*burst, "destination", engine::Ref<engine::RectTransform>(destination));
            test::SetField(*burst, "vibrationsEnabled", vibrate);
        }
        Step();
        return *burst;
    }
    void OnVibration(const VibrationRequested& e) {
        // Other vibration types are ignored, so the counter stands for landings alone.
        if (e.VibrationType == VibrationType::LightImpact) ++lightTicks;
    }
    static float Scale(const engine::Ref<engine::Transform>& t) { return t->LocalScale().x; }

    std::unique_ptr<engine::Template> coin;
    engine::RectTransform* source = nullptr;
    engine::RectTransform* destination = nullptr;
    int lightTicks = 0;
    EventSubscriptions vibrations;
};

TEST_F(ParticleJumpTest, FiveParticlesLeaveATenthApartSwellAndLandWithOneTickEach) {
    auto& burst = MakeBurst(5, true);
    ASSERT_EQ(burst.Particles().size(), 5u);
    for (auto& p : burst.Particles()) EXPECT_FLOAT_EQ(Scale(p), 0);  // invisible until they fly
    burst.Play();
    StepSeconds(0.25f);  // the first is half-way and swollen, the last has not left
    EXPECT_NEAR(Scale(burst.Particles()[0]), 2, 0.15f);
    EXPECT_FLOAT_EQ(Scale(burst.Particles()[4]), 0);
    StepSeconds(0.5f);  // 0.75 s: the first three have landed
    EXPECT_FLOAT_EQ(Scale(burst.Particles()[0]), 0);
    EXPECT_EQ(lightTicks, 3);
    StepSeconds(0.2f);  // 0.95 s: all landed on the destination
    EXPECT_EQ(lightTicks, 5);
    for (auto& p : burst.Particles()) {
        EXPECT_FLOAT_EQ(Scale(p), 0);
        EXPECT_NEAR((p->Position() - destination->Position()).Magnitude(), 0, 1e-3f);
    }
}

TEST_F(ParticleJumpTest, PlayingAgainMidBurstSendsEveryParticleBackToTheSource) {
    auto& burst = MakeBurst(5, false);
    burst.Play();
    StepSeconds(0.3f);
    // At 0.3 s the first particle is past the middle of its flight and still enlarged, which makes
    // its scale a value that a reset would visibly change.
    float swollen = Scale(burst.Particles()[0]);
    burst.Play();
    for (auto& p : burst.Particles()) EXPECT_NEAR((p->Position() - source->Position()).Magnitude(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(Scale(burst.Particles()[0]), swollen);  // kept until its new start
    // Long enough for a whole new burst, whose last landing comes 0.9 s after the second Play.
    // Timers left over from the first burst would disturb the end positions.
    StepSeconds(0.95f);
    for (auto& p : burst.Particles())
        EXPECT_NEAR((p->Position() - destination->Position()).Magnitude(), 0, 1e-3f);
    EXPECT_EQ(lightTicks, 0);
}

TEST_F(ParticleJumpTest, NoParticlesMeansAnEmptyBurst) {
    // Vibration is on, so the zero ticks below come from having no particles and not from the
    // switch.
    auto& burst = MakeBurst(0, true);
    EXPECT_TRUE(burst.Particles().empty());
    burst.Play();
    StepSeconds(1);
    EXPECT_EQ(lightTicks, 0);
}

TEST(ParticleWaypoint, MidpointPushedPerpendicularByTheDrawnShare) {
    Vector3 s{0, 0, 5}, d{0, 100, 5};
    EXPECT_EQ(UIParticleJumpAnimation::Waypoint(s, d, 0, 0.25f), (Vector3{0, 50, 0}));
    EXPECT_EQ(UIParticleJumpAnimation::Waypoint(s, d, 1, 0.25f), (Vector3{-25, 50, 0}));
    EXPECT_EQ(UIParticleJumpAnimation::Waypoint(s, d, -1, 0.25f), (Vector3{25, 50, 0}));
    EXPECT_EQ(UIParticleJumpAnimation::Waypoint({0, 0, 0}, {100, 0, 0}, 1, 0.5f), (Vector3{50, 50, 0}));
}

}  // namespace
