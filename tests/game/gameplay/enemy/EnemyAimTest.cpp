#include <gtest/gtest.h>

#include "engine/core/Curve.h"
#include "game/gameplay/enemy/EnemyAim.h"

namespace {

using engine::Vector3;

TEST(EnemyAim, AHitNeedsADrawStrictlyBelowTheAccuracy) {
    struct Case {
        float accuracy, draw;
        bool hit;
    } cases[] = {
        {1.0f, 1.0f, false},                         // the one miss an accuracy of exactly 1 leaves
        {1.0f, 0.999f, true}, {1.5f, 1.0f, true},    // above 1 every draw hits
        {0.0f, 0.0f, false},  {-0.5f, 0.0f, false},  // 0 or less never hits
        {0.5f, 0.5f, false},  {0.5f, 0.49f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyAim::IsHit(c.accuracy, c.draw), c.hit)
            << "accuracy " << c.accuracy << " draw " << c.draw;
}

TEST(EnemyAim, MissesFanOutAboutWorldUpCounterClockwiseAboutZ) {
    const Vector3 camera(1, 2, -3);
    struct Case {
        float angle;
        Vector3 expected;
    } cases[] = {
        {0, {1, 8, -3}},    // straight above the camera at the throwing range
        {90, {-5, 2, -3}},  // counter-clockwise about z turns up towards -x
        {-90, {7, 2, -3}},
    };
    for (const Case& c : cases) {
        Vector3 p = EnemyAim::OutsidePoint(camera, 6, c.angle);
        EXPECT_NEAR((p - c.expected).Magnitude(), 0, 1e-4f) << c.angle;
    }
}

TEST(EnemyAim, TheArcLiftsByTheCurveTimesTheHeightDifference) {
    const engine::Curve bump({{0, 0}, {0.5f, 1}, {1, 0}, {2, 4}});
    const Vector3 start(0, 4, 0), destination(2, 0, 10);
    Vector3 mid = EnemyAim::ArcPosition(start, destination, 4, bump, 0.5f);
    EXPECT_NEAR(mid.x, 1, 1e-5f);
    EXPECT_NEAR(mid.y, 2 + bump.Evaluate(0.5f) * 4, 1e-5f);
    EXPECT_NEAR(mid.z, 5, 1e-5f);
    // Past the end x and z stay exactly on the destination; the curve is read at the unclamped time.
    Vector3 late = EnemyAim::ArcPosition(start, destination, 4, bump, 1.7f);
    EXPECT_EQ(late.x, destination.x);
    EXPECT_EQ(late.z, destination.z);
    EXPECT_NEAR(late.y, destination.y + bump.Evaluate(1.7f) * 4, 1e-5f);
    // No height difference: a straight line whatever the curve says.
    Vector3 flat = EnemyAim::ArcPosition(Vector3(0, 1, 0), Vector3(4, 1, 0), 0, bump, 0.5f);
    EXPECT_NEAR(flat.y, 1, 1e-6f);
}

}  // namespace
