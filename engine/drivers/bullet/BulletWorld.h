#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

/// Only pairs that can matter reach the narrow phase: the two layers must meet, and two bodies that
/// never move by themselves (static or kinematic) meet only when one is a trigger and one is kinematic.
class BulletPairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// The Bullet objects of one dynamics world, in construction order (destroyed in reverse).
struct BulletWorld {
    BulletWorld();
    /// Pools sized for a duel's few dozen bodies rather than Bullet's 4096 of each (whose set-up touched
    /// megabytes at start); past them Bullet takes memory from the heap, so nothing is ever refused.
    static btDefaultCollisionConstructionInfo PoolSizes();

    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    BulletPairFilter filter;
};

}  // namespace engine::bullet
