/*
 * Builds a HullShape and a plain btConvexHullShape from the same corners and margin and demands
 * the same floats from both, to the last bit. The first test asks both for support points, one at
 * a time and in a batch, and for bounding boxes, over awkward point sets, scalings and directions.
 * The second runs one scene twice, once with each kind of hull, and compares the recorded poses.
 * Nothing is compared with a tolerance, because a single differing bit in a contact would grow
 * into a different simulation.
 */
#include "engine/drivers/bullet/HullShape.h"

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/drivers/bullet/BulletConvert.h"
#include "tests/engine/drivers/bullet/HullPoints.h"
#include "tests/engine/drivers/bullet/PlainBulletWorld.h"

namespace engine::bullet {
namespace {

using namespace hullpoints;

// Keeps order and repeats, so both hulls are given the same corner sequence and have to settle
// ties between equal corners the same way.
std::vector<btVector3> ToBtPoints(const std::vector<Vector3>& points) {
    std::vector<btVector3> out;
    for (const Vector3& p : points) out.push_back(ToBt(p));
    return out;
}

// Bullet is given the address of the first x and steps by its default stride of one btVector3, so
// `corners` must hold at least one point. The margin is set afterwards because the constructor
// takes none and would leave Bullet's default in place.
std::unique_ptr<btConvexHullShape> PlainHull(const std::vector<btVector3>& corners, btScalar margin) {
    auto hull = std::make_unique<btConvexHullShape>(&corners[0].x(), static_cast<int>(corners.size()));
    hull->setMargin(margin);
    return hull;
}

// Point sets with ties (a box's corners, a mesh's seam column repeated), sizes that do not fill the
// last block of four, and a single point.
struct PointCase {
    const char* name;
    std::vector<Vector3> points;
};

// The cases hold 8, 9, 233, 497, 126, 5 and 1 points, which leaves 0, 1 or 2 points in the last
// block of four. The sphere count is 11 rings of 21 points plus two poles, 233, with the seam
// point of each ring in it twice.
std::vector<PointCase> PointCases() {
    return {
        {"box", BoxPoints({0.5f, 0.2f, 0.3f})},
        {"box with a repeated corner",
         [] {
             // Corner 7 has all three index bits set, so it is (0.5, 0.2, 0.3), and its copy ties
             // with it in every direction.
             auto p = BoxPoints({0.5f, 0.2f, 0.3f});
             p.push_back(p[7]);
             return p;
         }()},
        {"sphere mesh with its seam repeated", SpherePoints(0.3f, 12, 20)},
        {"piece of a sphere mesh with a flat cut", SpherePoints(0.3f, 16, 32, -0.1f)},
        {"cylinder", CylinderPoints(0.2f, 0.3f, 63)},
        {"five points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}},
        {"one point", {{0.1f, -0.2f, 0.3f}}},
    };
}

// Gives 329 directions: 300 even ones, 27 from the grid and two degenerate ones. The NaN must stay
// last, since the batched comparison leaves out the final entry.
std::vector<btVector3> Directions() {
    std::vector<btVector3> d = ToBtPoints(EvenDirections(300));
    // Reads i as three base-3 digits, each shifted to -1, 0 or 1: i = 5 gives (1, 0, -1) and i =
    // 13 gives the zero vector.
    for (int i = 0; i < 27; ++i)
        d.emplace_back(i % 3 - 1.0f, i / 3 % 3 - 1.0f, i / 9 - 1.0f);  // axes, diagonals, zero
    // The squared length, 1e-40, is below the smallest normal float, so this exercises directions
    // too short to normalize the ordinary way.
    d.emplace_back(1e-20f, 0, 0);
    d.emplace_back(std::numeric_limits<float>::quiet_NaN(), 1, 0);
    return d;
}

// Comparing bytes tells -0 from +0 and lets identical NaNs match, neither of which == would do.
// The fourth float of a btVector3 is left out.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0;
}

TEST(HullShapeTest, PicksTheCornerBulletsOwnHullPicks) {
    // The uneven second scaling changes proportions as well as size, so another corner can win
    // along the same direction.
    const btVector3 scalings[] = {{1, 1, 1}, {2, 0.5f, 1.5f}};
    for (const PointCase& c : PointCases()) {
        for (const btVector3& scaling : scalings) {
            std::vector<btVector3> corners = ToBtPoints(c.points);
            HullShape ours(corners, 0.02f);
            auto plain = PlainHull(corners, 0.02f);
            // Scaling is set after construction, so it has to take effect on a hull that already
            // holds its corners.
            ours.setLocalScaling(scaling);
            plain->setLocalScaling(scaling);
            std::vector<btVector3> directions = Directions();
            for (const btVector3& d : directions) {
                // The search GJK runs, and the one that adds the margin.
                EXPECT_TRUE(SameBits(ours.localGetSupportVertexWithoutMarginNonVirtual(d),
                                     plain->localGetSupportVertexWithoutMarginNonVirtual(d)))
                    << c.name << " along " << d.x() << " " << d.y() << " " << d.z();
                EXPECT_TRUE(SameBits(ours.localGetSupportVertexNonVirtual(d),
                                     plain->localGetSupportVertexNonVirtual(d)))
                    << c.name << " along " << d.x() << " " << d.y() << " " << d.z();
            }
            std::vector<btVector3> oursOut(directions.size()), plainOut(directions.size());
            ours.batchedUnitVectorGetSupportingVertexWithoutMargin(directions.data(), oursOut.data(),
                                                                   static_cast<int>(directions.size()));
            plain->batchedUnitVectorGetSupportingVertexWithoutMargin(directions.data(), plainOut.data(),
                                                                     static_cast<int>(directions.size()));
            for (size_t i = 0; i + 1 < directions.size(); ++i) {  // the last direction holds a NaN
                EXPECT_TRUE(SameBits(oursOut[i], plainOut[i])) << c.name << " batched " << i;
                // SameBits skips the fourth component, so what the batched search leaves there is
                // compared separately.
                EXPECT_EQ(oursOut[i][3], plainOut[i][3]) << c.name << " batched " << i;
            }
            btVector3 lo1, hi1, lo2, hi2;
            // An oblique rotation mixes all three local extents into each world axis, so an error
            // in any of them shows in the box.
            btTransform pose(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(1, 2, 3));
            ours.getAabbNonVirtual(pose, lo1, hi1);
            plain->getAabbNonVirtual(pose, lo2, hi2);
            EXPECT_TRUE(SameBits(lo1, lo2) && SameBits(hi1, hi2)) << c.name;
        }
    }
}

// One world of hull bodies thrown onto a floor and into one another: the bodies' poses after every step.
std::vector<btTransform> Simulate(bool ourHulls) {
    PlainBulletWorld plain;
    std::vector<std::unique_ptr<btConvexHullShape>> shapes;
    std::vector<std::vector<Vector3>> meshes = {SpherePoints(0.3f, 12, 20), SpherePoints(0.3f, 16, 32, -0.1f),
                                                CylinderPoints(0.2f, 0.3f, 24),
                                                BoxPoints({0.3f, 0.1f, 0.2f})};
    // Each of the four meshes is used three times. Body 5, for example, is a cut sphere turned by
    // 1.5 radians at (0.3, 4, 0.1). The small sideways offsets and alternating velocities make the
    // falling bodies hit one another.
    for (int i = 0; i < 12; ++i) {
        std::vector<btVector3> corners = ToBtPoints(meshes[i % meshes.size()]);
        if (ourHulls)
            shapes.push_back(std::make_unique<HullShape>(corners, 0.03f));
        else
            shapes.push_back(PlainHull(corners, 0.03f));
        btRigidBody& body =
            plain.Add(1, shapes.back().get(),
                      btTransform(btQuaternion(btVector3(0, 1, 1).normalized(), 0.3f * i),
                                  btVector3(0.15f * (i % 3), 0.5f + 0.7f * i, 0.1f * (i % 4))));
        body.setLinearVelocity(btVector3(i % 2 ? 1.0f : -1.0f, 0, 0.5f));
        // Moving more than 0.1 in a step, which is 6 units a second at 60 steps a second, brings
        // in continuous collision, so fast falls compare that path too.
        body.setCcdMotionThreshold(0.1f);
        body.setCcdSweptSphereRadius(0.1f);
    }
    std::vector<btTransform> poses;
    for (int step = 0; step < 240; ++step) {
        // The frame time equals the fixed substep, so each call advances exactly one substep, and
        // 240 calls cover four seconds.
        plain.world.stepSimulation(1.0f / 60.0f, 4, 1.0f / 60.0f);
        for (auto& body : plain.bodies) poses.push_back(body->getWorldTransform());
    }
    return poses;
}

TEST(HullShapeTest, BodiesMoveBitForBitAsWithBulletsOwnHulls) {
    std::vector<btTransform> ours = Simulate(true), plain = Simulate(false);
    ASSERT_EQ(ours.size(), plain.size());
    // Poses are stored step by step, 12 per step, so pose 30 is body 6 in step 2, counting from
    // zero. The assertions stop at the first difference because later ones would only follow from
    // it.
    for (size_t i = 0; i < ours.size(); ++i) {
        ASSERT_TRUE(SameBits(ours[i].getOrigin(), plain[i].getOrigin())) << "pose " << i;
        for (int row = 0; row < 3; ++row)
            ASSERT_TRUE(SameBits(ours[i].getBasis()[row], plain[i].getBasis()[row])) << "pose " << i;
    }
    // The pile settled (the bodies touched the floor and one another, so the narrow phase ran).
    EXPECT_LT(plain[plain.size() - 1].getOrigin().y(), 3.0f);
}

}  // namespace
}  // namespace engine::bullet
