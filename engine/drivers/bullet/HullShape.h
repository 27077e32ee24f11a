#pragma once
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <vector>

namespace engine::bullet {

/// A convex hull whose support search (the inner loop of Bullet's GJK and EPA) tests four corners
/// at a time instead of one. It picks exactly the corner Bullet's own hull picks (the first
/// of the farthest, from the same single-precision dot products), so bodies move bit for bit as they
/// would with a plain btConvexHullShape; only the cost per corner falls.
///
/// Bullet's narrow phase calls a plain hull's support search without a virtual call, switching on
/// the shape's type, so this hull reports Bullet's custom polyhedral type (still convex and
/// polyhedral to the dispatcher) to reach its own search. The corners are fixed at construction.
class HullShape : public btConvexHullShape {
public:
    HullShape(const std::vector<btVector3>& corners, btScalar margin);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* out,
                                                           int count) const override;
    const char* getName() const override { return "HullShape"; }

    /// Index of the first corner farthest along `direction` (before the local scaling), 0 when no
    /// product compares (a direction with NaN in it).
    int FarthestCorner(const btVector3& direction) const;

private:
    // The corners by coordinate, padded to a whole number of blocks with copies of the first corner
    // (a copy never wins: the first of equal corners does).
    std::vector<float> xs_, ys_, zs_;
};

}  // namespace engine::bullet
