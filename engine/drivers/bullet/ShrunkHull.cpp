#include "engine/drivers/bullet/ShrunkHull.h"

#include <LinearMath/btConvexHullComputer.h>
#include <LinearMath/btMatrix3x3.h>

#include <algorithm>
#include <cmath>

#include "engine/drivers/bullet/BulletConvert.h"

namespace engine::bullet {
namespace {

// A hull whose centre lies closer than this to a face (metres) is flat.
constexpr float kFlatDistance = 1e-5f;
// Damps the sideways part of a corner's move where its faces are nearly coplanar (no unique corner).
constexpr float kCornerDamping = 1e-3f;
// Rounds of pulling moved corners back behind the moved planes they crossed.
constexpr int kInsidePasses = 3;

using Edge = btConvexHullComputer::Edge;

struct Faces {
    std::vector<btVector3> normals;  // unit, outwards
    std::vector<float> offsets;      // normal . point on the face
    std::vector<int> faceOfEdge;     // the face to the left of each half edge
};

// Plane of each face (Newell's normal of the face polygon, turned to point away from `inside`).
Faces PlanesOf(const btConvexHullComputer& hull, const btVector3& inside) {
    Faces f;
    f.faceOfEdge.assign(hull.edges.size(), -1);
    for (int i = 0; i < hull.faces.size(); ++i) {
        const Edge* first = &hull.edges[hull.faces[i]];
        const Edge* e = first;
        btVector3 n(0, 0, 0);
        do {
            f.faceOfEdge[e - &hull.edges[0]] = i;
            n += hull.vertices[e->getSourceVertex()].cross(hull.vertices[e->getTargetVertex()]);
            e = e->getNextEdgeOfFace();
        } while (e != first);
        const btVector3& onFace = hull.vertices[first->getSourceVertex()];
        if (n.length2() < 1e-24f) n = onFace - inside;
        n.normalize();
        if (n.dot(onFace - inside) < 0) n = -n;
        f.normals.push_back(n);
        f.offsets.push_back(n.dot(onFace));
    }
    return f;
}

// Volume centre of the hull, from a fan of tetrahedra around the corners' mean.
btVector3 CentreOf(const btConvexHullComputer& hull) {
    btVector3 mean(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) mean += hull.vertices[i];
    mean /= static_cast<btScalar>(hull.vertices.size());
    btVector3 sum(0, 0, 0);
    btScalar volume = 0;
    for (int i = 0; i < hull.faces.size(); ++i) {
        const Edge* first = &hull.edges[hull.faces[i]];
        const btVector3& a = hull.vertices[first->getSourceVertex()];
        for (const Edge* e = first->getNextEdgeOfFace(); e->getTargetVertex() != first->getSourceVertex();
             e = e->getNextEdgeOfFace()) {
            const btVector3& b = hull.vertices[e->getSourceVertex()];
            const btVector3& c = hull.vertices[e->getTargetVertex()];
            btScalar v = std::fabs((a - mean).dot((b - mean).cross(c - mean)));
            sum += (mean + a + b + c) * (v * 0.25f);
            volume += v;
        }
    }
    return volume > 0 ? sum / volume : mean;
}

// Pulls a moved corner back behind every moved face plane it crossed: where a corner's faces are
// nearly coplanar (a reduced hull's rim, say) the least-squares point can overshoot a plane, and the
// hull plus its margin would then stand proud of the face it should rest on.
btVector3 KeepInside(btVector3 corner, const Faces& faces, float amount) {
    for (int pass = 0; pass < kInsidePasses; ++pass)
        for (size_t i = 0; i < faces.normals.size(); ++i) {
            btScalar excess = faces.normals[i].dot(corner) - (faces.offsets[i] - amount);
            if (excess > 0) corner -= faces.normals[i] * excess;
        }
    return corner;
}

// Moves each corner so every face through it moves in by `amount`: the least-squares point of the
// corner's moved face planes (exact where three faces meet). Corners keep their count, unlike cutting
// the hull by the moved planes, which splits each corner of more than three faces into several.
std::vector<Vector3> MoveCornersIn(const btConvexHullComputer& hull, const Faces& faces, float amount) {
    int count = hull.vertices.size();
    std::vector<btMatrix3x3> normalSquares(count, btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0));
    std::vector<btVector3> normalSums(count, btVector3(0, 0, 0));
    for (int i = 0; i < hull.edges.size(); ++i) {
        int v = hull.edges[i].getSourceVertex();
        const btVector3& n = faces.normals[faces.faceOfEdge[i]];
        for (int r = 0; r < 3; ++r) normalSquares[v][r] += n * n[r];
        normalSums[v] += n;
    }
    std::vector<Vector3> moved;
    moved.reserve(count);
    for (int v = 0; v < count; ++v) {
        btMatrix3x3 a = normalSquares[v];
        btScalar damping = kCornerDamping * (a[0][0] + a[1][1] + a[2][2]);
        for (int r = 0; r < 3; ++r) a[r][r] += damping;
        btVector3 inward = a.inverse() * normalSums[v];
        moved.push_back(FromBt(KeepInside(hull.vertices[v] - inward * amount, faces, amount)));
    }
    return moved;
}

}  // namespace

ShrunkHull ShrunkHull::Of(const std::vector<Vector3>& points, float margin, float clampFraction) {
    ShrunkHull shrunk;
    if (points.size() < 4) return shrunk;
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), 0, 0);
    if (hull.vertices.size() < 4 || hull.faces.size() < 4) return shrunk;
    btVector3 centre = CentreOf(hull);
    Faces faces = PlanesOf(hull, centre);
    float nearest = BT_LARGE_FLOAT;
    for (size_t i = 0; i < faces.normals.size(); ++i)
        nearest = std::min(nearest, faces.offsets[i] - faces.normals[i].dot(centre));
    if (nearest < kFlatDistance) return shrunk;
    shrunk.margin = std::min(margin, nearest * clampFraction);
    shrunk.vertices = MoveCornersIn(hull, faces, shrunk.margin);
    return shrunk;
}

}  // namespace engine::bullet
