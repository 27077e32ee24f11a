#pragma once
#include <LinearMath/btTransform.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/servers/PhysicsServer.h"

class btCollisionShape;

namespace engine::bullet {

/// The Bullet shape of one body, built from its PhysicsShapes. Owns every Bullet shape it made.
class BulletShape {
public:
    /// Builds the shapes; an empty list gives a tiny sphere so the body still exists.
    explicit BulletShape(std::span<const PhysicsShape> shapes);
    ~BulletShape();
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape* Root() const { return root_; }
    /// Built from no shapes: the body exists but touches nothing.
    bool Empty() const { return empty_; }
    /// Centre of mass in the body origin's frame; Bullet places the body there.
    const btTransform& CenterOfMass() const { return centerOfMass_; }
    bool HasOffset() const { return hasOffset_; }
    /// Tag of the shape Bullet reports by child index (-1 or out of range: the first shape).
    uint32_t TagOf(int childIndex) const;
    /// Radius of the largest sphere that fits inside the thinnest shape (sizes the swept sphere).
    float InnerRadius() const { return innerRadius_; }

private:
    struct Built {
        btCollisionShape* shape;
        btTransform local;
        float volume;
        float innerRadius;
    };
    Built BuildOne(const PhysicsShape& s);
    void MakeCompound(std::vector<Built>& built);

    std::vector<std::unique_ptr<btCollisionShape>> owned_;
    std::vector<uint32_t> tags_;
    btCollisionShape* root_ = nullptr;
    btTransform centerOfMass_ = btTransform::getIdentity();
    bool hasOffset_ = false;
    bool empty_ = false;
    float innerRadius_ = 0;
};

}  // namespace engine::bullet
