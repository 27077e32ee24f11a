#include "engine/drivers/bullet/BulletShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/drivers/bullet/BulletConvert.h"
#include "engine/drivers/bullet/HullShape.h"
#include "engine/drivers/bullet/ShrunkHull.h"

namespace engine::bullet {
namespace {

// Bullet keeps convex shapes apart by a collision margin. Boxes hold it inside their extents; hulls
// grow by it, so a hull is shrunk by the margin first to rest exactly on what it touches.
constexpr float kMargin = 0.04f;
// Small shapes get a thinner margin (a fraction of their thickness) so they keep their size.
constexpr float kMarginFraction = 0.25f;
// Flat hulls cannot be shrunk; they keep this margin.
constexpr float kFlatHullMargin = 0.005f;
constexpr float kMinSize = 1e-3f;
constexpr float kPi = 3.14159265f;

// Hulls computed lately, by their exact points. The pieces a broken object leaves are the same meshes
// at the same scale again and again, and each hull costs a few hundred thousand instructions.
struct CachedHull {
    std::vector<Vector3> points;
    std::vector<btVector3> vertices;  // empty: no solid hull (too few or flat points)
    float margin = 0;
};
constexpr size_t kHullCacheSize = 32;
struct HullCache {
    std::vector<CachedHull> hulls;  // oldest first
};

const CachedHull& ShrinkHull(const std::vector<Vector3>& points) {
    std::vector<CachedHull>& cache = EngineContext::Current().Get<HullCache>().hulls;
    for (const CachedHull& h : cache)
        if (h.points == points) return h;
    if (cache.size() == kHullCacheSize) cache.erase(cache.begin());
    CachedHull& h = cache.emplace_back();
    h.points = points;
    ShrunkHull shrunk = ShrunkHull::Of(points, kMargin, kMarginFraction);
    h.margin = shrunk.margin;
    for (const Vector3& v : shrunk.vertices) h.vertices.push_back(ToBt(v));
    return h;
}

bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace

BulletShape::BulletShape(std::span<const PhysicsShape> shapes) {
    std::vector<Built> built;
    if (shapes.empty()) {
        empty_ = true;
        PhysicsShape tiny;
        tiny.type = PhysicsShapeType::Sphere;
        tiny.radius = 0.01f;
        built.push_back(BuildOne(tiny));
        tags_.push_back(0);
    }
    for (const PhysicsShape& s : shapes) {
        built.push_back(BuildOne(s));
        tags_.push_back(s.tag);
    }
    innerRadius_ = built[0].innerRadius;
    for (const Built& b : built) innerRadius_ = std::min(innerRadius_, b.innerRadius);
    if (built.size() == 1 && IsIdentity(built[0].local)) {
        root_ = built[0].shape;
        return;
    }
    MakeCompound(built);
}

BulletShape::~BulletShape() = default;

uint32_t BulletShape::TagOf(int childIndex) const {
    if (childIndex < 0 || childIndex >= static_cast<int>(tags_.size())) return tags_[0];
    return tags_[childIndex];
}

BulletShape::Built BulletShape::BuildOne(const PhysicsShape& s) {
    Built b{nullptr, ToBt(s.center, s.rotation), 0, 0};
    switch (s.type) {
        case PhysicsShapeType::Box: {
            btVector3 h(std::max(std::fabs(s.halfExtents.x), kMinSize),
                        std::max(std::fabs(s.halfExtents.y), kMinSize),
                        std::max(std::fabs(s.halfExtents.z), kMinSize));
            auto box = std::make_unique<btBoxShape>(h);
            float thinnest = h[h.minAxis()];
            box->setMargin(std::min(kMargin, thinnest * kMarginFraction));  // keeps the outer extents
            b.volume = 8 * h.x() * h.y() * h.z();
            b.innerRadius = thinnest;
            b.shape = box.get();
            owned_.push_back(std::move(box));
            break;
        }
        case PhysicsShapeType::Sphere: {
            float r = std::max(std::fabs(s.radius), kMinSize);
            auto sphere = std::make_unique<btSphereShape>(r);
            b.volume = 4.0f / 3.0f * kPi * r * r * r;
            b.innerRadius = r;
            b.shape = sphere.get();
            owned_.push_back(std::move(sphere));
            break;
        }
        case PhysicsShapeType::Capsule: {
            float r = std::max(std::fabs(s.radius), kMinSize);
            float cylinder = std::max(std::fabs(s.height) - 2 * r, 0.0f);
            std::unique_ptr<btCollisionShape> capsule;
            if (s.axis == 0)
                capsule = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (s.axis == 2)
                capsule = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                capsule = std::make_unique<btCapsuleShape>(r, cylinder);
            b.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            b.innerRadius = r;
            b.shape = capsule.get();
            owned_.push_back(std::move(capsule));
            break;
        }
        case PhysicsShapeType::ConvexHull: {
            const CachedHull& computed = ShrinkHull(s.points);
            float shrunk = computed.margin;
            btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
            std::vector<btVector3> vertices = computed.vertices;
            if (vertices.empty()) {
                shrunk = kFlatHullMargin;
                for (const Vector3& p : s.points) vertices.push_back(ToBt(p));
                if (vertices.empty()) vertices.push_back(btVector3(0, 0, 0));
            }
            for (const btVector3& v : vertices) {
                lo.setMin(v);
                hi.setMax(v);
            }
            // Centre the hull so its child frame sits at its middle (the compound's mass centre uses it).
            btVector3 mid = (lo + hi) * 0.5f;
            for (btVector3& v : vertices) v -= mid;
            auto hull = std::make_unique<HullShape>(vertices, shrunk);
            btVector3 size = hi - lo + btVector3(2 * shrunk, 2 * shrunk, 2 * shrunk);
            b.local = b.local * btTransform(btQuaternion::getIdentity(), mid);
            b.volume = std::max(size.x() * size.y() * size.z() * 0.5f, 1e-9f);
            b.innerRadius = std::max(size[size.minAxis()] * 0.5f, kMinSize);
            b.shape = hull.get();
            owned_.push_back(std::move(hull));
            break;
        }
    }
    return b;
}

void BulletShape::MakeCompound(std::vector<Built>& built) {
    // The body turns about its centre of mass: the volume-weighted centre of its shapes.
    btVector3 com(0, 0, 0);
    float volume = 0;
    for (const Built& b : built) {
        com += b.local.getOrigin() * b.volume;
        volume += b.volume;
    }
    com /= volume;
    centerOfMass_ = btTransform(btQuaternion::getIdentity(), com);
    hasOffset_ = com.length2() > 1e-12f;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(built.size()));
    for (Built& b : built) {
        btTransform local = b.local;
        local.setOrigin(local.getOrigin() - com);
        compound->addChildShape(local, b.shape);
    }
    root_ = compound.get();
    owned_.push_back(std::move(compound));
}

}  // namespace engine::bullet
