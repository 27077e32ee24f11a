/*
 * Runs the Bullet-backed physics server through small scenes whose results can be worked out by
 * hand. The helpers build shapes and body descriptions, a test creates bodies from them, steps the
 * world at a fixed rate, then reads poses, velocities, contacts or ray hits back through body ids.
 * gtest builds a new fixture for each test, so no bodies carry over; tests that loop over scenes
 * make a local world for each one. Contacts are read after a step and before the next.
 */
#include "engine/drivers/bullet/BulletPhysicsServer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Run(60) therefore simulates one second, which the expected values below rely on.
constexpr float kDt = 1.0f / 60.0f;

PhysicsShape Box(Vector3 half) {
    PhysicsShape s;
    s.type = PhysicsShapeType::Box;
    s.halfExtents = half;
    return s;
}

// The centre is an offset in the body's own space; a non-zero one moves the mass centre away from
// the body's origin.
PhysicsShape Sphere(float r, Vector3 center = {}) {
    PhysicsShape s;
    s.type = PhysicsShapeType::Sphere;
    s.radius = r;
    s.center = center;
    return s;
}

PhysicsShape Capsule(float r, float height) {
    PhysicsShape s;
    s.type = PhysicsShapeType::Capsule;
    s.radius = r;
    s.height = height;
    return s;
}

PhysicsShape CubeHull(float half) {
    PhysicsShape s;
    s.type = PhysicsShapeType::ConvexHull;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so the eight values visit every corner
    // once. For i = 5 the point is (half, -half, half).
    for (int i = 0; i < 8; ++i) {
        s.points.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    }
    return s;
}

PhysicsBodyDesc Body(PhysicsBodyType type, Vector3 pos, PhysicsShape shape, float mass = 1) {
    PhysicsBodyDesc d;
    d.type = type;
    d.position = pos;
    d.shapes.push_back(std::move(shape));
    d.mass = mass;
    return d;
}

class BulletServerTest : public ::testing::Test {
protected:
    // Static floor whose top face is y = 0.
    PhysicsBodyId AddFloor(int layer = 0) {
        PhysicsBodyDesc d = Body(PhysicsBodyType::Static, {0, -0.5f, 0}, Box({10, 0.5f, 15}));
        d.layer = layer;
        return server.CreateBody(d);
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) server.Step(kDt);
    }
    // The order of a and b within a pair is not fixed, so both are tried. The result points into
    // the server's contact list; use it before stepping again. Null means the two bodies have no
    // pair.
    const PhysicsContactPair* FindPair(PhysicsBodyId x, PhysicsBodyId y) {
        for (const PhysicsContactPair& p : server.ContactPairs()) {
            if ((p.a == x && p.b == y) || (p.a == y && p.b == x)) return &p;
        }
        return nullptr;
    }

    bullet::BulletPhysicsServer server;
};

// An impulse of 3 on 0.3 kg adds 10 m/s along z, giving (1, 0, 10). The velocity is read without a
// step in between, so the impulse has to act at once and add to the velocity already set.
TEST_F(BulletServerTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        Vector3 impulse;
    };
    for (Case c : {Case{0.3f, {0, 0, 3}}, Case{2.0f, {4, 1, -2}}, Case{50.0f, {0, 100, 0}}}) {
        PhysicsBodyDesc d = Body(PhysicsBodyType::Dynamic, {}, Sphere(0.2f), c.mass);
        d.useGravity = false;
        PhysicsBodyId id = server.CreateBody(d);
        server.SetVelocity(id, {1, 0, 0});
        server.ApplyImpulse(id, c.impulse);
        Vector3 expected = Vector3{1, 0, 0} + c.impulse / c.mass;
        Vector3 v = server.GetVelocity(id);
        EXPECT_NEAR(v.x, expected.x, 1e-4f) << c.mass;
        EXPECT_NEAR(v.y, expected.y, 1e-4f) << c.mass;
        EXPECT_NEAR(v.z, expected.z, 1e-4f) << c.mass;
        server.DestroyBody(id);
    }
}

TEST_F(BulletServerTest, ImpulseAtPointAlsoSpinsTheBody) {
    // Solid sphere: I = 2/5 m r^2. An impulse J along z at the top (r = (0, R, 0)) gives w = r x J / I.
    const float m = 2, r = 0.5f, j = 1;
    PhysicsBodyDesc d = Body(PhysicsBodyType::Dynamic, {3, 1, 0}, Sphere(r), m);
    d.useGravity = false;
    PhysicsBodyId id = server.CreateBody(d);
    // The point is in world space: the body sits at (3, 1, 0), so its top is at y = 1 + r. The
    // expected spin is 0.5 / (0.4 * 2 * 0.25) = 2.5 rad/s about x, along with 0.5 m/s along z.
    server.ApplyImpulseAtPoint(id, {0, 0, j}, {3, 1 + r, 0});
    EXPECT_NEAR(server.GetVelocity(id).z, j / m, 1e-4f);
    Vector3 w = server.GetAngularVelocity(id);
    EXPECT_NEAR(w.x, r * j / (0.4f * m * r * r), 1e-3f);
    EXPECT_NEAR(w.y, 0, 1e-5f);
    EXPECT_NEAR(w.z, 0, 1e-5f);
}

TEST_F(BulletServerTest, KinematicDynamicKinematicSwitchWorksBothWays) {
    PhysicsBodyId id = server.CreateBody(Body(PhysicsBodyType::Kinematic, {0, 5, 0}, Sphere(0.2f)));
    Run(30);
    EXPECT_FLOAT_EQ(server.GetPose(id).position.y, 5) << "a kinematic body must not fall";

    server.SetType(id, PhysicsBodyType::Dynamic);
    Run(30);
    float fallen = server.GetPose(id).position.y;
    // Half a second of fall at 9.81 m/s² is about 1.2 m, which takes the body from 5 to roughly
    // 3.8.
    EXPECT_LT(fallen, 4.0f) << "a dynamic body falls under gravity";
    EXPECT_LT(server.GetVelocity(id).y, -3.0f);

    server.SetType(id, PhysicsBodyType::Kinematic);
    // Switching to kinematic has to drop the falling speed at once, before any step runs.
    EXPECT_EQ(server.GetVelocity(id), Vector3::Zero());
    Run(30);
    EXPECT_FLOAT_EQ(server.GetPose(id).position.y, fallen) << "kinematic again: it stays put";
    server.SetPose(id, {{1, 2, 3}, Quaternion::Identity()});
    Run(1);
    EXPECT_NEAR(server.GetPose(id).position.x, 1, 1e-5f);

    server.SetType(id, PhysicsBodyType::Dynamic);
    server.ApplyImpulse(id, {0, 0, 1});
    Run(10);
    EXPECT_LT(server.GetPose(id).position.y, 2.0f);
    // The default mass of 1 turns the impulse into 1 m/s, so ten steps add about 0.167 m to the
    // starting z of 3.
    EXPECT_GT(server.GetPose(id).position.z, 3.1f);
}

TEST_F(BulletServerTest, MovingKinematicBodyPushesDynamicOnes) {
    AddFloor();
    PhysicsBodyId box =
        server.CreateBody(Body(PhysicsBodyType::Dynamic, {0, 0.25f, 1}, Box({0.25f, 0.25f, 0.25f})));
    PhysicsBodyId pusher =
        server.CreateBody(Body(PhysicsBodyType::Kinematic, {0, 0.5f, 0}, Box({0.3f, 0.5f, 0.3f})));
    Run(10);
    // The pusher advances 0.02 m per step, or 1.2 m/s, with a step after every pose so that it
    // sweeps forward instead of jumping. Its front face starts at z = 0.3 and the box's near face
    // at 0.75, so they meet after about 23 steps.
    for (int i = 1; i <= 60; ++i) {
        server.SetPose(pusher, {{0, 0.5f, i * 0.02f}, Quaternion::Identity()});
        server.Step(kDt);
    }
    EXPECT_NEAR(server.GetPose(pusher).position.z, 1.2f, 1e-5f);
    // The pusher's front face ends at 1.2 + 0.3 = 1.5, and a box that was pushed has its centre
    // beyond that.
    EXPECT_GT(server.GetPose(box).position.z, 1.2f + 0.3f) << "the box is ahead of the pusher";
}

TEST_F(BulletServerTest, FastThrowNeverPassesThroughAThinCapsule) {
    // A 0.15 m ball at up to 120 m/s moves 2 m per step, far more than the capsule's 0.8 m width.
    for (float speed : {20.0f, 60.0f, 120.0f}) {
        bullet::BulletPhysicsServer world;
        PhysicsBodyId capsule =
            world.CreateBody(Body(PhysicsBodyType::Static, {0, 0.9f, 6}, Capsule(0.4f, 1.8f)));
        PhysicsBodyDesc d = Body(PhysicsBodyType::Dynamic, {0, 0.9f, 0}, Sphere(0.15f), 0.3f);
        d.continuous = true;
        d.useGravity = false;
        PhysicsBodyId ball = world.CreateBody(d);
        // Scaling the impulse by the 0.3 kg mass makes the launch speed equal to speed.
        world.ApplyImpulse(ball, {0, 0, 0.3f * speed});
        bool touched = false;
        for (int i = 0; i < 120; ++i) {
            world.Step(kDt);
            // Contact is collected after every step because the ball may bounce off and no longer
            // touch the capsule by the end.
            for (const PhysicsContactPair& p : world.ContactPairs()) {
                touched |= (p.a == ball || p.b == ball) && (p.a == capsule || p.b == capsule);
            }
        }
        EXPECT_LT(world.GetPose(ball).position.z, 6.0f) << "speed " << speed;
        EXPECT_TRUE(touched) << "speed " << speed;
    }
}

// Same capsule, ball and launch as the 120 m/s throw above, but with continuous left unset. Keep
// the two scenes in step, or this one stops showing that the other depends on the flag.
TEST_F(BulletServerTest, WithoutContinuousDetectionTheFastBallTunnels) {
    // Guards the test above: the scene is one where swept detection is what makes the difference.
    server.CreateBody(Body(PhysicsBodyType::Static, {0, 0.9f, 6}, Capsule(0.4f, 1.8f)));
    PhysicsBodyDesc d = Body(PhysicsBodyType::Dynamic, {0, 0.9f, 0}, Sphere(0.15f), 0.3f);
    d.useGravity = false;
    PhysicsBodyId ball = server.CreateBody(d);
    server.ApplyImpulse(ball, {0, 0, 0.3f * 120});
    Run(120);
    EXPECT_GT(server.GetPose(ball).position.z, 6.0f);
}

// Bullet pads many convex shapes with a collision margin, 0.04 by default. Left uncorrected, it
// would hold a hull that far above the floor, well outside the 0.006 tolerance. The small shapes
// are there because such a margin is as large as they are. The big hull is repeated after the
// small one to catch a size carried over from one hull to the next.
TEST_F(BulletServerTest, ShapesRestOnTheFloorWithoutAGap) {
    struct Case {
        const char* name;
        PhysicsShape shape;
        float restingHeight;  // centre height when resting on y = 0
    };
    Case cases[] = {
        {"box", Box({0.5f, 0.5f, 0.5f}), 0.5f},
        {"small box", Box({0.05f, 0.02f, 0.05f}), 0.02f},
        {"sphere", Sphere(0.3f), 0.3f},
        {"hull cube", CubeHull(0.5f), 0.5f},
        {"small hull cube", CubeHull(0.05f), 0.05f},
        {"hull cube again, after another hull", CubeHull(0.5f), 0.5f},
    };
    for (const Case& c : cases) {
        bullet::BulletPhysicsServer world;
        world.CreateBody(Body(PhysicsBodyType::Static, {0, -0.5f, 0}, Box({10, 0.5f, 10})));
        PhysicsBodyId id =
            world.CreateBody(Body(PhysicsBodyType::Dynamic, {0, c.restingHeight + 0.2f, 0}, c.shape));
        // Three seconds is enough for the 0.2 m drop to finish and the body to settle.
        for (int i = 0; i < 180; ++i) world.Step(kDt);
        EXPECT_NEAR(world.GetPose(id).position.y, c.restingHeight, 0.006f) << c.name;
    }
}

TEST_F(BulletServerTest, RestingContactPointAndNormalOnKnownGeometry) {
    PhysicsBodyId floor = AddFloor();
    PhysicsBodyId ball = server.CreateBody(Body(PhysicsBodyType::Dynamic, {1, 0.25f, 2}, Sphere(0.25f)));
    Run(60);
    const PhysicsContactPair* pair = FindPair(floor, ball);
    // These must be ASSERTs: the lines after them dereference the pair and index its first point.
    ASSERT_NE(pair, nullptr);
    ASSERT_GE(pair->pointCount, 1u);
    // Points of all pairs share one array; a pair owns pointCount entries starting at firstPoint.
    const PhysicsContactPoint& p = server.ContactPoints()[pair->firstPoint];
    EXPECT_NEAR(p.point.x, 1, 0.01f);
    EXPECT_NEAR(p.point.y, 0, 0.01f);
    EXPECT_NEAR(p.point.z, 2, 0.01f);
    // The normal points from b towards a.
    float up = pair->a == ball ? 1.0f : -1.0f;
    EXPECT_NEAR(p.normal.y, up, 1e-3f);
    EXPECT_LE(p.separation, 0.001f);
}

// The lower sphere's bottom is at 1 - 0.5 - 0.2 = 0.3, so the body drops 0.3 m and stands on that
// sphere. Only tag 7 may then appear on the dumbbell's side of the contact, and that side is tagA
// or tagB depending on the pair's order.
TEST_F(BulletServerTest, ContactsReportTheTagsOfTheTouchingShapes) {
    PhysicsBodyId floor = AddFloor();
    PhysicsBodyDesc d;
    d.type = PhysicsBodyType::Dynamic;
    d.position = {0, 1, 0};
    PhysicsShape low = Sphere(0.2f, {0, -0.5f, 0});
    low.tag = 7;
    PhysicsShape high = Sphere(0.2f, {0, 0.5f, 0});
    high.tag = 9;
    d.shapes = {low, high};
    PhysicsBodyId dumbbell = server.CreateBody(d);
    Run(90);
    const PhysicsContactPair* pair = FindPair(floor, dumbbell);
    ASSERT_NE(pair, nullptr);
    for (uint32_t i = 0; i < pair->pointCount; ++i) {
        const PhysicsContactPoint& p = server.ContactPoints()[pair->firstPoint + i];
        EXPECT_EQ(pair->a == dumbbell ? p.tagA : p.tagB, 7u);
    }
}

// Yaw 90 turns the local offset (0, 0, 1) into +x, which puts the sphere and the mass centre at
// (2, 2, 3) while the pose must still report (1, 2, 3).
TEST_F(BulletServerTest, PoseIsTheOriginEvenWhenTheMassCentreIsOffset) {
    PhysicsBodyDesc d = Body(PhysicsBodyType::Dynamic, {1, 2, 3}, Sphere(0.2f, {0, 0, 1}));
    d.rotation = Quaternion::Euler(0, 90, 0);
    d.useGravity = false;
    PhysicsBodyId id = server.CreateBody(d);
    PhysicsPose pose = server.GetPose(id);
    EXPECT_NEAR(pose.position.x, 1, 1e-5f);
    EXPECT_NEAR(pose.position.z, 3, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(pose.rotation, d.rotation), 0, 0.05f);
    // Spinning about the mass centre (the sphere, 1 m ahead along the body's forward) moves the origin.
    server.SetAngularVelocity(id, {0, 3.14159265f, 0});
    // At pi rad/s one second is half a turn, carrying the origin around the sphere from x = 1 to x
    // = 3.
    Run(60);
    Vector3 sphere = {2, 2, 3};  // forward of yaw 90 is +x
    EXPECT_NEAR(Vector3::Distance(server.GetPose(id).position, sphere), 1, 1e-3f);
    EXPECT_NEAR(server.GetPose(id).position.x, 3, 0.02f);
}

// Expected distances run to the near face: the wall's is at 5 - 0.1 = 4.9 and the trigger's at 2 -
// 0.5 = 1.5. The wall ray has a direction of length 2 yet still expects 4.9, so distance is in
// world units, not multiples of the direction. That ray also crosses the trigger, which must be
// skipped unless asked for.
TEST_F(BulletServerTest, RaycastHitsMissesAndFilters) {
    PhysicsBodyId floor = AddFloor();
    PhysicsBodyDesc wall = Body(PhysicsBodyType::Static, {0, 1, 5}, Box({2, 1, 0.1f}));
    wall.layer = 3;
    PhysicsBodyId wallId = server.CreateBody(wall);
    PhysicsBodyDesc zone = Body(PhysicsBodyType::Static, {0, 1, 2}, Box({2, 1, 0.5f}));
    zone.trigger = true;
    PhysicsBodyId zoneId = server.CreateBody(zone);

    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        PhysicsBodyId expected;
        float distance;
    };
    Case cases[] = {
        {"down onto the floor", {1, 3, 0}, {0, -1, 0}, 10, ~0u, false, floor, 3},
        {"floor too far", {1, 3, 0}, {0, -1, 0}, 2.5f, ~0u, false, {}, 0},
        {"the wall ahead", {0, 1, 0}, {0, 0, 2}, 100, ~0u, false, wallId, 4.9f},
        {"wall's layer masked out", {0, 1, 0}, {0, 0, 1}, 100, ~(1u << 3), false, {}, 0},
        {"trigger in front when asked", {0, 1, 0}, {0, 0, 1}, 100, ~0u, true, zoneId, 1.5f},
        {"pointing at the sky", {0, 1, 0}, {0, 1, 0}, 100, ~0u, true, {}, 0},
    };
    for (const Case& c : cases) {
        auto hit = server.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        // A default id converts to false, which is how a row says that it expects a miss.
        ASSERT_EQ(hit.has_value(), bool(c.expected)) << c.name;
        if (!hit) continue;
        EXPECT_EQ(hit->body, c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        Vector3 along = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit->point, along), 0, 1e-3f) << c.name;
        // The normal faces back against the ray; these rays meet their surfaces head-on, so the
        // dot product is -1.
        EXPECT_NEAR(Vector3::Dot(hit->normal, c.direction.Normalized()), -1, 1e-3f) << c.name;
    }
}

TEST_F(BulletServerTest, LayerMatrixLetsABodyFallThroughTheFloor) {
    AddFloor(0);
    // Bit n of a layer's mask allows contact with layer n. The pair 0 and 5 is cleared from both
    // sides, so the result does not hinge on which body's mask is consulted.
    server.SetLayerCollisionMask(0, ~(1u << 5));
    server.SetLayerCollisionMask(5, ~1u);
    PhysicsBodyDesc ghost = Body(PhysicsBodyType::Dynamic, {0, 0.5f, 0}, Sphere(0.2f));
    ghost.layer = 5;
    PhysicsBodyId g = server.CreateBody(ghost);
    PhysicsBodyId solid = server.CreateBody(Body(PhysicsBodyType::Dynamic, {2, 0.5f, 0}, Sphere(0.2f)));
    Run(60);
    EXPECT_LT(server.GetPose(g).position.y, -1.0f);
    // The second ball lands at its radius, which shows that the floor still stops other bodies.
    EXPECT_NEAR(server.GetPose(solid).position.y, 0.2f, 0.01f);
}

TEST_F(BulletServerTest, TriggerReportsOverlapButDoesNotStopBodies) {
    PhysicsBodyDesc zone = Body(PhysicsBodyType::Static, {0, 0, 0}, Box({1, 1, 1}));
    zone.trigger = true;
    PhysicsBodyId zoneId = server.CreateBody(zone);
    PhysicsBodyId ball = server.CreateBody(Body(PhysicsBodyType::Dynamic, {0, 1.5f, 0}, Sphere(0.2f)));
    bool overlapped = false;
    for (int i = 0; i < 60; ++i) {
        server.Step(kDt);
        // Overlap is gathered during the fall because the ball has left the zone by the last step.
        // The zone ends at y = -1, so a 0.2 ball below -1.5 is fully out of it.
        overlapped |= FindPair(zoneId, ball) != nullptr;
    }
    EXPECT_TRUE(overlapped);
    EXPECT_LT(server.GetPose(ball).position.y, -1.5f);
}

// All three bodies overlap by placement, so an empty list shows that pairs without a dynamic body
// are filtered out, not merely apart.
TEST_F(BulletServerTest, StaticAndKinematicBodiesAloneNeverMakeContacts) {
    AddFloor();
    server.CreateBody(Body(PhysicsBodyType::Kinematic, {0, 0, 0}, Sphere(0.5f)));
    server.CreateBody(Body(PhysicsBodyType::Static, {0, 0.2f, 0}, Sphere(0.5f)));
    Run(5);
    EXPECT_TRUE(server.ContactPairs().empty());
}

TEST_F(BulletServerTest, DragDecaysVelocityExponentially) {
    PhysicsBodyDesc d = Body(PhysicsBodyType::Dynamic, {}, Sphere(0.1f));
    d.useGravity = false;
    d.drag = 2;
    PhysicsBodyId id = server.CreateBody(d);
    server.SetVelocity(id, {10, 0, 0});
    Run(60);
    // The exact decay over one second gives 10 * e^-2, about 1.353. Scaling by (1 - 2/60) each
    // step would end near 1.308, outside the tolerance, so the damping has to be truly
    // exponential.
    EXPECT_NEAR(server.GetVelocity(id).x, 10 * std::exp(-2.0f), 0.02f);
}

TEST_F(BulletServerTest, RestingBodiesFallAsleepAndWakeOnImpulse) {
    AddFloor();
    PhysicsBodyId id =
        server.CreateBody(Body(PhysicsBodyType::Dynamic, {0, 0.5f, 0}, Box({0.5f, 0.5f, 0.5f})));
    Run(300);
    EXPECT_TRUE(server.IsSleeping(id));
    server.ApplyImpulse(id, {0, 5, 0});
    // Checked before any step, so the impulse itself has to wake the body.
    EXPECT_FALSE(server.IsSleeping(id));
    Run(5);
    // An impulse of 5 on mass 1 starts the box at 5 m/s, enough to rise roughly 0.4 m in five
    // steps.
    EXPECT_GT(server.GetPose(id).position.y, 0.6f);
}

// The first body is destroyed before the second is created, so its storage may be reused. The new
// id must still differ, and calls through the old one must not reach the new body. No step runs,
// which is why b can be compared exactly with its starting pose and zero velocity.
TEST_F(BulletServerTest, StaleHandlesAreIgnored) {
    PhysicsBodyId a = server.CreateBody(Body(PhysicsBodyType::Dynamic, {0, 1, 0}, Sphere(0.1f)));
    server.DestroyBody(a);
    PhysicsBodyId b = server.CreateBody(Body(PhysicsBodyType::Dynamic, {0, 7, 0}, Sphere(0.1f)));
    EXPECT_FALSE(server.IsValid(a));
    EXPECT_TRUE(server.IsValid(b));
    EXPECT_NE(a, b);
    server.SetPose(a, {{5, 5, 5}, Quaternion::Identity()});
    server.ApplyImpulse(a, {100, 0, 0});
    server.DestroyBody(a);
    EXPECT_EQ(server.GetPose(b).position, Vector3(0, 7, 0));
    EXPECT_EQ(server.GetVelocity(b), Vector3::Zero());
    EXPECT_TRUE(server.IsValid(b));
}

}  // namespace
}  // namespace engine
