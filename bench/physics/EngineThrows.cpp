/*
 * Times the shared throw scene when run through the engine with its Bullet driver. RunEngine
 * builds a headless application with a floor, a capsule and a thrower, then runs it frame by
 * frame. During the fixed steps the thrower spawns balls, each ball destroys itself when its time
 * is up, and the capsule's counter collects hits. Every run creates its own application, so
 * iterations share no state.
 */
#include <benchmark/benchmark.h>

#include <unordered_set>

#include "bench/physics/ThrowWorkload.h"
#include "engine/core/Time.h"
#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace engine;

// Removes its ball once it is too old or has fallen off the floor.
class BallLifetime : public Component {
public:
    void FixedUpdate() override {
        age_ += Time::FixedDeltaTime();
        if (age_ > bench::kBallLife || GetTransform().Position().y < bench::kKillHeight)
            GetScene().Destroy(GetSceneObject());
    }

private:
    float age_ = 0;
};

// Counts the balls that strike the capsule, as the plain half does.
class HitCounter : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        // insert reports true only for an id not seen before, so a ball that bounces and strikes
        // again is counted once.
        if (c.sceneObject && hit.insert(c.sceneObject->InstanceId()).second) ++hits;
    }
    std::unordered_set<uint64_t> hit;
    int hits = 0;
};

// Throws a ball every 30 steps.
class Thrower : public Component {
public:
    void FixedUpdate() override {
        // The counter is tested before it is incremented, so the first call throws at once, then
        // calls 30, 60 and so on: 100 throws in 3000 steps.
        if (steps_++ % bench::kThrowEvery != 0) return;
        SceneObject& ball = GetScene().CreateObject("Ball");
        ball.GetTransform().SetPosition(bench::kThrowFrom);
        Rigidbody* rb = ball.AddComponent<Rigidbody>();
        rb->SetMass(bench::kBallMass);
        ball.AddComponent<SphereCollider>()->SetRadius(bench::kBallRadius);
        ball.AddComponent<BallLifetime>();
        // An impulse changes speed by impulse over mass, so the forward 4.5 N*s on 0.3 kg gives 15
        // m/s. The throw number varies the sideways aim.
        rb->AddForce(bench::ThrowImpulse(throws_++), ForceMode::Impulse);
    }

private:
    int steps_ = 0;
    int throws_ = 0;
};

int RunEngine() {
    ApplicationSettings settings;
    settings.headless = true;
    // The frame time equals the fixed step, so each frame carries one physics step and counting
    // frames counts steps.
    settings.headlessFrameDelta = bench::kStep;
    settings.fixedDeltaTime = bench::kStep;
    Application app(settings);
    PhysicsSettings physics;
    physics.sleepLinearSpeed = bench::kSleepLinear;
    physics.sleepAngularSpeed = bench::kSleepAngular;
    InstallPhysics(app, std::make_unique<bullet::BulletPhysicsServer>(), physics);
    Scene& scene = app.GetScene();

    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition(bench::kFloorPosition);
    floor.AddComponent<BoxCollider>()->SetSize(bench::kFloorSize);
    SceneObject& enemy = scene.CreateObject("Enemy");
    enemy.GetTransform().SetPosition(bench::kCapsulePosition);
    auto* capsule = enemy.AddComponent<CapsuleCollider>();
    capsule->SetRadius(bench::kCapsuleRadius);
    capsule->SetHeight(bench::kCapsuleHeight);
    auto* counter = enemy.AddComponent<HitCounter>();
    scene.CreateObject("Thrower").AddComponent<Thrower>();

    app.RunFrame();  // starts the thrower; its first step is in the next frame
    for (int step = 0; step < bench::kSteps; ++step) app.RunFrame();
    // The counter belongs to the scene, so its value is copied out before the application is
    // destroyed on return.
    return counter->hits;
}

void BM_ThrowsEngine(benchmark::State& state) {
    int hits = 0;
    // DoNotOptimize keeps the compiler from discarding the run. The reported counter holds the
    // last run's hits, for comparison with the plain Bullet half.
    for (auto _ : state) benchmark::DoNotOptimize(hits = RunEngine());
    state.counters["ballsHittingCapsule"] = hits;
}
BENCHMARK(BM_ThrowsEngine)->Unit(benchmark::kMillisecond);

}  // namespace
