#include "engine/drivers/bullet/HullShape.h"

#include <bit>
#include <cstdint>
#include <limits>

// Built with -ffp-contract=off (see CMakeLists.txt): each product and sum is rounded as Bullet's own
// btVector3::dot rounds it, so both searches compare the same numbers.
namespace engine::bullet {
namespace {

constexpr int kLanes = 4;
using Floats = float __attribute__((vector_size(kLanes * sizeof(float))));
using Ints = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

Floats Load(const float* p) {
    Floats v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

Floats Splat(float f) {
    return Floats{} + f;
}

// Lanes of `a` where `mask` is set, else of `b` (written with bits, which every compiler's vectors take).
Floats Select(Ints mask, Floats a, Floats b) {
    return std::bit_cast<Floats>((std::bit_cast<Ints>(a) & mask) | (std::bit_cast<Ints>(b) & ~mask));
}

Ints Select(Ints mask, Ints a, Ints b) {
    return (a & mask) | (b & ~mask);
}

}  // namespace

HullShape::HullShape(const std::vector<btVector3>& corners, btScalar margin)
    : btConvexHullShape(&corners[0].x(), static_cast<int>(corners.size()), sizeof(btVector3)) {
    m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
    setMargin(margin);
    size_t padded = (corners.size() + kLanes - 1) / kLanes * kLanes;
    xs_.assign(padded, corners[0].x());
    ys_.assign(padded, corners[0].y());
    zs_.assign(padded, corners[0].z());
    for (size_t i = 0; i < corners.size(); ++i) {
        xs_[i] = corners[i].x();
        ys_[i] = corners[i].y();
        zs_[i] = corners[i].z();
    }
}

int HullShape::FarthestCorner(const btVector3& direction) const {
    const Floats dx = Splat(direction.x()), dy = Splat(direction.y()), dz = Splat(direction.z());
    Floats best = Splat(-std::numeric_limits<float>::infinity());
    Ints bestIndex{};
    Ints index{0, 1, 2, 3};
    for (size_t i = 0; i < xs_.size(); i += kLanes) {
        // The order of Bullet's dot product: (x * dx + y * dy) + z * dz.
        Floats dot = Load(&xs_[i]) * dx + Load(&ys_[i]) * dy + Load(&zs_[i]) * dz;
        Ints farther = dot > best;  // strict: each lane keeps its first farthest corner
        best = Select(farther, dot, best);
        bestIndex = Select(farther, index, bestIndex);
        index += kLanes;
    }
    // The farthest of the lanes; of lanes that tie, the lowest corner index is the first corner.
    float top = best[0];
    for (int lane = 1; lane < kLanes; ++lane)
        if (best[lane] > top) top = best[lane];
    int first = std::numeric_limits<int>::max();
    for (int lane = 0; lane < kLanes; ++lane)
        if (best[lane] == top && bestIndex[lane] < first) first = bestIndex[lane];
    return first == std::numeric_limits<int>::max() ? 0 : first;
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const {
    return m_unscaledPoints[FarthestCorner(direction * m_localScaling)] * m_localScaling;
}

void HullShape::batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* out,
                                                                  int count) const {
    for (int j = 0; j < count; ++j) {
        btVector3 scaled = directions[j] * m_localScaling;
        int i = FarthestCorner(scaled);
        out[j] = m_unscaledPoints[i] * m_localScaling;
        out[j][3] = m_unscaledPoints[i].dot(scaled);
    }
}

}  // namespace engine::bullet
