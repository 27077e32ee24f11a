#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "tests/engine/drivers/bullet/HullPoints.h"  // the mesh shapes the hull tests use
#include "tests/engine/drivers/bullet/PlainBulletWorld.h"

// What one more live body costs a physics step: `count` bodies dropped in a tight grid onto a floor
// and kicked up every second, so they stay awake and tumble onto the floor and one another, as the
// pieces of a broken throwable do. The pieces are domes cut from a 16 x 12 sphere mesh (about 180
// hull corners, like the duel's round throwables and their pieces); the spheres are what a plain
// Bullet program would use for a ball. Compare the time per step at two counts: the difference over
// the difference in bodies is the cost per live body.
namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 600;
constexpr int kKickEvery = 60;
constexpr float kRadius = 0.12f;
constexpr float kSpacing = 0.2f;  // less than two radii across a diagonal: neighbours meet

// A dome cut from a 16 x 12 sphere mesh, flat at 0.3 radii below its middle.
std::vector<Vector3> DomePoints() {
    return bullet::hullpoints::SpherePoints(kRadius, 12, 16, -0.3f * kRadius);
}

Vector3 StartOf(int i) {
    return {kSpacing * (i % 4), 0.3f + 0.15f * (i / 16), kSpacing * (i / 4 % 4)};
}

Vector3 KickOf(int i, int kick) {
    return {0.05f * ((i + kick) % 3 - 1), 0.4f, 0.05f * ((i * 7 + kick) % 3 - 1)};
}

// Our driver: the game's hull pieces.
double EngineStepSeconds(int count, bool hulls) {
    bullet::BulletPhysicsServer world;
    PhysicsBodyDesc floor;
    floor.position = {0, -0.5f, 0};
    floor.shapes.emplace_back().type = PhysicsShapeType::Box;
    floor.shapes[0].halfExtents = {10, 0.5f, 10};
    world.CreateBody(floor);
    std::vector<PhysicsBodyId> bodies;
    const std::vector<Vector3> dome = DomePoints();
    for (int i = 0; i < count; ++i) {
        PhysicsBodyDesc d;
        d.type = PhysicsBodyType::Dynamic;
        d.position = StartOf(i);
        d.mass = 0.1f;
        PhysicsShape& s = d.shapes.emplace_back();
        s.type = hulls ? PhysicsShapeType::ConvexHull : PhysicsShapeType::Sphere;
        s.points = dome;
        s.radius = kRadius;
        bodies.push_back(world.CreateBody(d));
    }
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step) {
        if (step % kKickEvery == 0)
            for (int i = 0; i < count; ++i) world.ApplyImpulse(bodies[i], KickOf(i, step / kKickEvery));
        world.Step(kStep);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Plain Bullet: a world with the same floor, bodies and kicks, and a manifold scan per step.
double PlainStepSeconds(int count, bool hulls) {
    bullet::PlainBulletWorld plain;
    btSphereShape sphere(kRadius);
    btConvexHullShape hull;
    for (const Vector3& p : DomePoints()) hull.addPoint(btVector3(p.x, p.y, p.z), false);
    hull.recalcLocalAabb();
    btCollisionShape* shape = hulls ? static_cast<btCollisionShape*>(&hull) : &sphere;
    for (int i = 0; i < count; ++i) {
        Vector3 at = StartOf(i);
        plain.Add(0.1f, shape, btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    }
    int touching = 0;
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step) {
        if (step % kKickEvery == 0)
            for (int i = 0; i < count; ++i) {
                Vector3 k = KickOf(i, step / kKickEvery);
                plain.bodies[i]->activate();
                plain.bodies[i]->applyCentralImpulse(btVector3(k.x, k.y, k.z));
            }
        plain.world.stepSimulation(kStep, 1, kStep);
        for (int m = 0; m < plain.dispatcher.getNumManifolds(); ++m)
            touching += plain.dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(touching);
    return seconds;
}

template <double (*Run)(int, bool)>
void BM_LiveBodies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool hulls = state.range(1) != 0;
    for (auto _ : state) state.SetIterationTime(Run(count, hulls) / kSteps);  // time per step, one run
}

// Arguments: bodies, then 0 = spheres, 1 = dome hull pieces.
BENCHMARK(BM_LiveBodies<EngineStepSeconds>)
    ->Name("BM_LiveBodiesEngine")
    ->ArgNames({"bodies", "hulls"})
    ->ArgsProduct({{0, 16}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveBodies<PlainStepSeconds>)
    ->Name("BM_LiveBodiesPlainBullet")
    ->ArgNames({"bodies", "hulls"})
    ->ArgsProduct({{0, 16}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
