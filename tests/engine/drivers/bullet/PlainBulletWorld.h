#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::bullet {

/// A world of Bullet alone, without our driver in between, on a 20 x 20 floor whose top is at y = 0:
/// what the hull tests and the live-body benchmark measure our driver against. Bodies added through Add
/// are taken out of the world again when it ends.
struct PlainBulletWorld {
    PlainBulletWorld() {
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(&floor);
    }
    ~PlainBulletWorld() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
        world.removeRigidBody(&floor);
    }
    PlainBulletWorld(const PlainBulletWorld&) = delete;
    PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

    /// A body of `mass` (its inertia from the shape) placed at `pose` and added to the world.
    btRigidBody& Add(btScalar mass, btCollisionShape* shape, const btTransform& pose) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
        bodies.back()->setWorldTransform(pose);
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(10, 0.5f, 10)};
    btRigidBody floor{0, nullptr, &floorShape};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

}  // namespace engine::bullet
