/*
 * Decides which body pairs Bullet examines closely, and sets up the world that uses this filter
 * with small starting pools.
 */
#include "engine/drivers/bullet/BulletWorld.h"

namespace engine::bullet {

bool BulletPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // An installed callback replaces Bullet's own group and mask test, so it is done here. Both
    // sides must agree: group 2, mask 4 against group 4, mask 1 fails, since 2 & 1 is 0.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    bool kinematic = a->isKinematicObject() || b->isKinematicObject();
    // One body can fill both roles: a kinematic trigger meets a plain static body, but a static
    // trigger does not.
    return trigger && kinematic;
}

// Static because it runs in the initialiser of configuration, before the other members exist.
btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

BulletWorld::BulletWorld() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static bodies are few and move only when the game moves them; their boxes are refreshed then.
    world.setForceUpdateAllAabbs(false);
}

}  // namespace engine::bullet
