// Particle bursts, limits, motion and start colours, headless.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public test::WorldTest {};

// The bursts are listed out of time order on purpose: 30 are due at 0 and 7 at 0.5. Simulated time
// runs 0.1, 0.4, 0.6 and 1.6, and the 10 s lifetime keeps every particle alive, so the count is
// the total emitted.
TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes) {
    auto* ps = GetScene().CreateObject("Splash").AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->bursts = {{0.5f, 7}, {0, 30}};
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 37);
    ps->Simulate(1.0f);  // the cycle ended: no loop, no more bursts
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 37);
}

// The burst asks for 50 but the limit cuts it to 12.
TEST_F(ParticleSystemTest, BurstsRespectTheParticleLimit) {
    auto* ps = GetScene().CreateObject("Splash").AddComponent<ParticleSystem>();
    ps->maxParticles = 12;
    ps->startLifetime = 5;
    ps->bursts = {{0, 50}};
    ps->Play();
    ps->Simulate(0.01f);
    EXPECT_EQ(ps->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesFallDieAndTakeTheirStartColour) {
    auto* ps = GetScene().CreateObject("Splash").AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // Without speed or radius the particles start at rest on the origin, so gravity alone moves
    // them.
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->gravityModifier = 1;
    ps->startLifetime = 1;
    ps->startColor = ParticleColor::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    ps->Emit(20);
    for (const auto& p : ps->Particles()) {
        // A blend at any fraction t has red 1 - t and blue t, so the sum is 1 whatever random
        // fraction was drawn.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f) << "between the two colours";
        EXPECT_EQ(p.color.g, 0);
    }
    ps->Simulate(0.5f);
    // Velocity is updated before position: one 0.5 s step gives v = -9.81 * 0.5 and y = v * 0.5,
    // about -2.45. Splitting the step would change the result.
    EXPECT_NEAR(ps->Particles()[0].position.y, -9.81f * 0.25f, 1e-4f);
    ps->Simulate(0.5f);
    // Age 1.0 equals the lifetime, and a particle dies on reaching it.
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->startColor = ParticleColor::Constant(Color(0, 1, 0, 1));
    ps->Emit(3);
    EXPECT_EQ(ps->Particles()[2].color, Color(0, 1, 0, 1));
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndCanClear) {
    auto* ps = GetScene().CreateObject("Fountain").AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 100;
    ps->startLifetime = 10;
    ps->Play();
    ps->Simulate(0.5f);
    // 100 per second for 0.5 s gives 50, with none old enough to die.
    EXPECT_EQ(ps->ParticleCount(), 50);
    ps->Stop();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 50);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

}  // namespace
