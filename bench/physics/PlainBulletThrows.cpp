/*
 * Runs the shared throw scene directly on Bullet and times it. Each step may throw a ball,
 * advances the world, scans the contact manifolds for balls striking the capsule, and then drops
 * balls that are too old or too low. Bodies and shapes are owned here while the world holds only
 * pointers, so each body is taken out of the world before it is destroyed.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/physics/ThrowWorkload.h"

namespace {

btVector3 Bt(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

// bornAt is the step of the throw, from which the age is worked out; hit makes a ball count only
// once.
struct Ball {
    std::unique_ptr<btRigidBody> body;
    int bornAt;
    bool hit = false;
};

// The workload written directly against Bullet, the way one would without our engine: the same
// bodies, the same swept detection, sleeping and damping settings, and a pass over the manifolds
// after each step to count the balls that strike the capsule.
int RunPlainBullet() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    // Bullet takes half extents, so the 20 x 1 x 30 floor becomes 10 x 0.5 x 15. The zero mass on
    // the next line makes it static.
    btBoxShape floorShape(Bt(bench::kFloorSize * 0.5f));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(bench::kFloorPosition)));
    world.addRigidBody(&floor);

    // Only the part between the cap centres is passed: 1.8 - 2 * 0.4 = 1.0.
    btCapsuleShape capsuleShape(bench::kCapsuleRadius, bench::kCapsuleHeight - 2 * bench::kCapsuleRadius);
    btRigidBody capsule(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &capsuleShape));
    capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(bench::kCapsulePosition)));
    world.addRigidBody(&capsule);

    btSphereShape ballShape(bench::kBallRadius);
    btVector3 inertia;
    ballShape.calculateLocalInertia(bench::kBallMass, inertia);
    std::vector<Ball> balls;
    int hits = 0, throws = 0;
    // Converts drag to the share of spin lost per second: 1 - exp(-0.05) is about 0.0488.
    float angularDamping = 1 - std::exp(-bench::kAngularDrag);
    for (int step = 0; step < bench::kSteps; ++step) {
        if (step % bench::kThrowEvery == 0) {
            btRigidBody::btRigidBodyConstructionInfo info(bench::kBallMass, nullptr, &ballShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(bench::kThrowFrom)));
            body->setDamping(0, angularDamping);
            body->setSleepingThresholds(bench::kSleepLinear, bench::kSleepAngular);
            // Sweeping starts above 0.075 m per step. A ball at 15 m/s covers 0.25 m in 1/60 s, so
            // a fresh throw is swept, with a sphere of radius 0.12.
            body->setCcdMotionThreshold(bench::kBallRadius * 0.5f);
            body->setCcdSweptSphereRadius(bench::kBallRadius * 0.8f);
            world.addRigidBody(body.get());
            body->applyCentralImpulse(Bt(bench::ThrowImpulse(throws++)));
            balls.push_back({std::move(body), step, false});
        }
        // Zero substeps means one step of exactly this length, with no time carried over.
        world.stepSimulation(bench::kStep, 0);
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() != &capsule && m->getBody1() != &capsule) continue;
            const btCollisionObject* other = m->getBody0() == &capsule ? m->getBody1() : m->getBody0();
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // A point counts if the surfaces touch or overlap, or if the solver pushed on it
                // while a gap remained.
                if (p.getDistance() <= 0 || p.getAppliedImpulse() > 0) {
                    // A linear search is enough: with a throw every 30 steps and a life of 8 s,
                    // only about 16 balls exist at once.
                    for (Ball& b : balls)
                        if (b.body.get() == other && !b.hit) b.hit = true, ++hits;
                    break;
                }
            }
        }
        // Erasing shifts the next ball into slot i, so the index advances only when a ball is
        // kept.
        for (size_t i = 0; i < balls.size();) {
            btRigidBody& b = *balls[i].body;
            bool old = (step - balls[i].bornAt) * bench::kStep > bench::kBallLife;
            if (old || b.getWorldTransform().getOrigin().y() < bench::kKillHeight) {
                world.removeRigidBody(&b);
                balls.erase(balls.begin() + i);
            } else {
                ++i;
            }
        }
    }
    // The world was declared before these bodies and so outlives them; they must be removed first,
    // or its destructor would reach destroyed objects.
    for (Ball& b : balls) world.removeRigidBody(b.body.get());
    world.removeRigidBody(&capsule);
    world.removeRigidBody(&floor);
    return hits;
}

// Building and tearing down the world is part of the measured time, as the whole of RunPlainBullet
// sits inside the loop.
void BM_ThrowsPlainBullet(benchmark::State& state) {
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = RunPlainBullet());
    state.counters["ballsHittingCapsule"] = hits;
}
BENCHMARK(BM_ThrowsPlainBullet)->Unit(benchmark::kMillisecond);

}  // namespace
