/*
 * Checks that ReducedHull::Of cuts a point set down to a bounded number of corners without
 * spoiling its shape. Original and reduced sets are compared by how far they reach along many
 * directions: never further out, and not much less. Sets without volume must come back as they
 * were, and reduced pieces dropped in a real physics world must come to rest at the height of the
 * original shape.
 */
#include "engine/drivers/bullet/ReducedHull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "tests/engine/drivers/bullet/HullPoints.h"

namespace engine::bullet {
namespace {

using namespace hullpoints;

TEST(ReducedHullTest, ManyCorneredHullsKeepTheBoundAndStayInsideTheOriginalHull) {
    const std::vector<Vector3> axes{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        size_t corners;      // 0: reduced, at most the bound and more than the 6 axes' corners
        float fillFraction;  // the reduced hull reaches this share of the original's extent everywhere
    };
    // Names count distinct corners: the sphere mesh has 233 points, but 11 of them repeat the
    // seam, which leaves 222.
    Case cases[] = {
        {"cube, few corners: kept", BoxPoints({0.5f, 0.2f, 0.3f}), 8, 1},
        {"32-cornered cylinder: kept", CylinderPoints(0.2f, 0.3f, 16), 32, 1},
        {"222-cornered sphere mesh", SpherePoints(0.3f, 12, 20), 0, 0.9f},
        {"128-cornered cylinder", CylinderPoints(0.2f, 0.3f, 64), 0, 0.9f},
        {"piece of a sphere mesh with a flat cut", SpherePoints(0.3f, 16, 32, -0.1f), 0, 0.9f},
    };
    for (const Case& c : cases) {
        std::vector<Vector3> reduced = ReducedHull::Of(c.points);
        if (c.corners)
            EXPECT_EQ(reduced.size(), c.corners) << c.name;
        else
            EXPECT_GT(reduced.size(), axes.size()) << c.name;
        EXPECT_LE(reduced.size(), ReducedHull::kMaxCorners) << c.name;
        for (const Vector3& d : EvenDirections(400)) {
            // The share is taken of a distance from the origin, so each case must have the origin
            // inside its hull. A negative reach times 0.9 would ask for more than the original
            // has.
            float original = Support(c.points, d);
            EXPECT_LE(Support(reduced, d), original + 1e-5f) << c.name;
            EXPECT_GE(Support(reduced, d), original * c.fillFraction - 1e-5f) << c.name;
        }
        // Along the axes the full extent must survive. The cylinder reaches 0.3 upwards, and a
        // reduced reach of 0.27 would pass the share above but fail here.
        for (const Vector3& d : axes) EXPECT_NEAR(Support(reduced, d), Support(c.points, d), 1e-5f) << c.name;
    }
}

// Equality covers order and count as well, so even the square's inner point at the origin must be
// kept.
TEST(ReducedHullTest, FlatOrTooFewPointsComeBackUnchanged) {
    std::vector<std::vector<Vector3>> cases = {
        {},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0, 0}},
    };
    for (const std::vector<Vector3>& points : cases) EXPECT_EQ(ReducedHull::Of(points), points);
}

TEST(ReducedHullTest, ReducedPiecesRestOnTheFloorWithoutAGap) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        // Equals the depth of the shape below its origin: the half height for the cylinder, and
        // the cut at -0.1 or -0.02 for the pieces.
        float restingHeight;  // body origin height when resting on y = 0
    };
    Case cases[] = {
        {"128-cornered cylinder", CylinderPoints(0.2f, 0.3f, 64), 0.3f},
        {"piece of a sphere mesh with a flat cut", SpherePoints(0.3f, 16, 32, -0.1f), 0.1f},
        {"small piece with a flat cut", SpherePoints(0.06f, 16, 32, -0.02f), 0.02f},
    };
    for (const Case& c : cases) {
        BulletPhysicsServer world;
        PhysicsBodyDesc floor;
        floor.type = PhysicsBodyType::Static;
        // Half a unit down with a half height of 0.5 puts the floor's top at y = 0.
        floor.position = {0, -0.5f, 0};
        floor.shapes.emplace_back().type = PhysicsShapeType::Box;
        floor.shapes[0].halfExtents = {10, 0.5f, 10};
        world.CreateBody(floor);
        PhysicsBodyDesc piece;
        piece.type = PhysicsBodyType::Dynamic;
        piece.position = {0, c.restingHeight + 0.1f, 0};
        piece.mass = 1;
        piece.shapes.emplace_back().type = PhysicsShapeType::ConvexHull;
        piece.shapes[0].points = ReducedHull::Of(c.points);  // reduced first, then shrunk by the driver
        PhysicsBodyId id = world.CreateBody(piece);
        // Three seconds, enough for a drop of 0.1 to end and the piece to come to rest.
        for (int i = 0; i < 180; ++i) world.Step(1.0f / 60.0f);
        EXPECT_NEAR(world.GetPose(id).position.y, c.restingHeight, 1e-3f) << c.name;
    }
}

}  // namespace
}  // namespace engine::bullet
