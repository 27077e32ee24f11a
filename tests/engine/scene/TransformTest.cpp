/*
 * Checks how transforms turn local placement into world placement and back, alone, through several
 * levels and across changes of parent. The two tables run one test body per row, each with
 * hand-picked parent placements. A child's world point is its local point scaled, then rotated,
 * then moved by the parent, and the same rule repeats upwards through the ancestors. Reparenting
 * either keeps the world placement and recomputes the local one, or keeps the local values and
 * lets the child move. The last test covers the hierarchy itself: refused cycles, child order and
 * lookup by path.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

// Compares each component with an absolute tolerance, since rotations leave small rounding errors,
// and prints both whole vectors when one differs.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tolerance) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tolerance) << a << " vs " << b;
}

class TransformTest : public test::WorldTest {};

// Angles are in degrees. The scale defaults to one, so table rows that leave it out describe an
// unscaled parent.
struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
};

struct ConversionCase {
    const char* name;
    Placement parent;
    Vector3 childLocal;
    Vector3 expectedWorld;  // worked by hand: parent position + parent rotation * (parent scale * local)
};

class TransformConversion : public test::WorldTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(TransformConversion, LocalAndWorldPointsConvertBothWays) {
    const ConversionCase& c = GetParam();
    Transform& parent = GetScene().CreateObject("Parent").GetTransform();
    parent.SetLocalPosition(c.parent.position);
    parent.SetLocalEulerAngles(c.parent.euler);
    parent.SetLocalScale(c.parent.scale);
    Transform& child = GetScene().CreateObject("Child", &parent).GetTransform();
    child.SetLocalPosition(c.childLocal);

    ExpectNear(child.Position(), c.expectedWorld);
    ExpectNear(parent.TransformPoint(c.childLocal), c.expectedWorld);
    ExpectNear(parent.InverseTransformPoint(c.expectedWorld), c.childLocal);
    // Clears the local position first; otherwise the last check would pass even if SetPosition did
    // nothing.
    child.SetLocalPosition({});
    child.SetPosition(c.expectedWorld);
    ExpectNear(child.LocalPosition(), c.childLocal);
}

// In "yawed", a yaw of 90 turns +z to +x, so (0,0,1) becomes (1,0,0), and adding the parent's
// (1,0,0) gives (2,0,0). In "pitched", 90 about x turns +z to -y, so (0,0,2) becomes (0,-2,0).
INSTANTIATE_TEST_SUITE_P(
    Table, TransformConversion,
    ::testing::Values(ConversionCase{"moved", {{1, 2, 3}, {}}, {1, 0, 0}, {2, 2, 3}},
                      ConversionCase{"yawed", {{1, 0, 0}, {0, 90, 0}}, {0, 0, 1}, {2, 0, 0}},
                      ConversionCase{"pitched", {{}, {90, 0, 0}}, {0, 0, 2}, {0, -2, 0}},
                      ConversionCase{"scaled", {{}, {}, {2, 3, 4}}, {1, 1, 1}, {2, 3, 4}},
                      // scale first: (1,0,0) -> (2,0,0), then the yaw turns +x to -z
                      ConversionCase{
                          "scaled then yawed", {{0, 1, 0}, {0, 90, 0}, {2, 1, 1}}, {1, 0, 0}, {0, 1, -2}},
                      ConversionCase{"rolled", {{}, {0, 0, 90}}, {1, 0, 0}, {0, 1, 0}}));

TEST_F(TransformTest, GrandchildPlacementComposesThroughEveryLevel) {
    Transform& root = GetScene().CreateObject("Root").GetTransform();
    root.SetLocalPosition({0, 10, 0});
    Transform& mid = GetScene().CreateObject("Mid", &root).GetTransform();
    mid.SetLocalPosition({1, 0, 0});
    mid.SetLocalEulerAngles({0, 90, 0});
    Transform& leaf = GetScene().CreateObject("Leaf", &mid).GetTransform();
    leaf.SetLocalPosition({0, 0, 1});
    leaf.SetLocalEulerAngles({90, 0, 0});
    // Mid's yaw turns the leaf's (0,0,1) into (1,0,0); adding mid's (1,0,0) and the root's
    // (0,10,0) gives (2,10,0).
    ExpectNear(leaf.Position(), {2, 10, 0});
    // World rotation is parent * local: pitch down first, and the yaw leaves straight down alone.
    ExpectNear(leaf.Forward(), {0, -1, 0});
    // Moving the root moves the cached world placement of the leaf.
    root.SetLocalPosition({0, 0, 0});
    ExpectNear(leaf.Position(), {2, 0, 0});
    leaf.SetLocalEulerAngles({0, 90, 0});
    // The two yaws add up to 180 degrees, which turns forward from +z to -z.
    ExpectNear(leaf.Forward(), {0, 0, -1});
}

struct ReparentCase {
    const char* name;
    Placement oldParent;
    Placement newParent;
};

class Reparenting : public test::WorldTest, public ::testing::WithParamInterface<ReparentCase> {
protected:
    Transform& Make(const char* name, const Placement& p) {
        Transform& t = GetScene().CreateObject(name).GetTransform();
        t.SetLocalPosition(p.position);
        t.SetLocalEulerAngles(p.euler);
        t.SetLocalScale(p.scale);
        return t;
    }
};

TEST_P(Reparenting, WorldPlacementStaysWhenAskedAndLocalOtherwise) {
    const ReparentCase& c = GetParam();
    Transform& a = Make("A", c.oldParent);
    Transform& b = Make("B", c.newParent);
    Transform& child = GetScene().CreateObject("Child", &a).GetTransform();
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalEulerAngles({10, 20, 30});
    child.SetLocalScale({1, 2, 1});
    // Taken by value before any change of parent, as the reference for the checks that follow.
    Vector3 position = child.Position();
    Quaternion rotation = child.Rotation();
    Vector3 scale = child.LossyScale();

    // World placement is kept by default, so the local values are recomputed. In "scaled" the
    // child is at (2,4,6) in the world; under a parent at (0,1,0) with scale (0.5,4,1) its local
    // position becomes (4,0.75,6).
    child.SetParent(&b);
    EXPECT_EQ(child.Parent(), &b);
    ExpectNear(child.Position(), position);
    // Compared by angle because a quaternion and its negation are the same rotation, so comparing
    // their parts could fail on equal rotations.
    EXPECT_LT(Quaternion::Angle(child.Rotation(), rotation), 0.01f);
    ExpectNear(child.LossyScale(), scale);

    child.SetParent(nullptr);
    ExpectNear(child.Position(), position);
    // Without a parent, local and world position are the same.
    ExpectNear(child.LocalPosition(), position);

    Vector3 local = child.LocalPosition();
    // With false the local numbers stay and the child moves in the world. In "moved" the local
    // position is (2,2,3), and under the parent at (1,0,0) the child ends up at (3,2,3).
    child.SetParent(&a, false);
    ExpectNear(child.LocalPosition(), local);
    ExpectNear(child.Position(), a.TransformPoint(local));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reparenting,
    ::testing::Values(ReparentCase{"moved", {{1, 0, 0}, {}}, {{-3, 4, 5}, {}}},
                      ReparentCase{"turned", {{}, {0, 45, 0}}, {{2, 0, 0}, {30, -60, 15}}},
                      ReparentCase{"scaled", {{}, {}, {2, 2, 2}}, {{0, 1, 0}, {}, {0.5f, 4, 1}}},
                      ReparentCase{
                          "all", {{1, 2, 3}, {0, 90, 0}, {3, 3, 3}}, {{-1, 0, 2}, {0, -90, 0}, {2, 2, 2}}}));

TEST_F(TransformTest, ParentingRefusesCyclesAndKeepsChildOrder) {
    Transform& a = GetScene().CreateObject("A").GetTransform();
    Transform& b = GetScene().CreateObject("B", &a).GetTransform();
    Transform& c = GetScene().CreateObject("C", &b).GetTransform();
    // C is a grandchild of A, so this would close a loop; the call is refused and A stays a root.
    a.SetParent(&c);
    EXPECT_EQ(a.Parent(), nullptr);
    b.SetParent(&b);
    EXPECT_EQ(b.Parent(), &a);
    Transform& d = GetScene().CreateObject("D", &a).GetTransform();
    // A new child goes to the end, so D follows B at index 1. Moving D to the front then pushes B
    // from 0 to 1.
    EXPECT_EQ(a.GetChild(1), &d);
    d.SetAsFirstSibling();
    EXPECT_EQ(a.GetChild(0), &d);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(a.Find("B/C"), &c);
    // The scene's path starts with the name of a root object, while a transform's path starts with
    // one of its children.
    EXPECT_EQ(GetScene().Find("A/B/C"), &c.GetSceneObject());
    // A path whose last step is missing gives null, although B itself exists.
    EXPECT_EQ(a.Find("B/X"), nullptr);
}

}  // namespace
