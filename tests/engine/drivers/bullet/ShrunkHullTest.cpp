/*
 * Checks that ShrunkHull::Of moves a hull's corners inwards so that adding the collision margin
 * brings its faces back to where the points had them. Reach is compared only towards faces, since
 * a rounded margin falls short at edges and corners. Point sets without volume must yield no
 * vertices.
 */
#include "engine/drivers/bullet/ShrunkHull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/drivers/bullet/HullPoints.h"

namespace engine::bullet {
namespace {

constexpr float kMargin = 0.04f;
// Limits the margin to this share of the thinnest half extent. The thin box gets 0.01 * 0.25 =
// 0.0025, while the cube's limit of 0.125 leaves the full 0.04.
constexpr float kClamp = 0.25f;
using namespace hullpoints;

TEST(ShrunkHullTest, HullPlusMarginCoversTheFacesOfThePointHullWithTheSameCornerCount) {
    std::vector<Vector3> axes{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Vector3> cylinderFaces = axes;
    for (int j = 0; j < 16; ++j) {
        // Side faces look out halfway between neighbouring corners: with corners at 0 and 22.5
        // degrees, the first face points to 11.25.
        float lon = 2 * kPi * (j + 0.5f) / 16;
        cylinderFaces.push_back({std::cos(lon), 0, std::sin(lon)});
    }
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        std::vector<Vector3> faceDirections;  // where the shrunk hull must reach back to the points' hull
        float margin;
        size_t corners;
    };
    Case cases[] = {
        {"cube", BoxPoints({0.5f, 0.5f, 0.5f}), axes, kMargin, 8},
        {"box thinner than four margins", BoxPoints({0.25f, 0.01f, 0.25f}), axes, 0.01f * kClamp, 8},
        {"cylinder", CylinderPoints(0.2f, 0.3f, 16), cylinderFaces, kMargin, 32},
        // Round meshes: every direction meets a face nearly square on.
        {"sphere mesh", SpherePoints(0.3f, 12, 20), EvenDirections(200), kMargin, 11 * 20 + 2},
    };
    for (const Case& c : cases) {
        ShrunkHull hull = ShrunkHull::Of(c.points, kMargin, kClamp);
        EXPECT_NEAR(hull.margin, c.margin, 1e-5f) << c.name;
        // Repeated points must merge: the sphere mesh passes 233 points and 222 corners are
        // expected.
        EXPECT_EQ(hull.vertices.size(), c.corners) << c.name;
        for (const Vector3& d : c.faceDirections) {
            EXPECT_NEAR(Support(hull.vertices, d) + hull.margin, Support(c.points, d), 1.5e-3f)
                << c.name << " towards " << d.x << ", " << d.y << ", " << d.z;
        }
    }
}

// The square and the line have enough points for a solid but enclose no volume, so a count alone
// could not reject them.
TEST(ShrunkHullTest, FlatOrTooFewPointsGiveNoSolidHull) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
    };
    Case cases[] = {
        {"no points", {}},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"flat square", {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0, 0}}},
        {"points on a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
    };
    for (const Case& c : cases) {
        ShrunkHull hull = ShrunkHull::Of(c.points, kMargin, kClamp);
        EXPECT_TRUE(hull.vertices.empty()) << c.name;
    }
}

}  // namespace
}  // namespace engine::bullet
