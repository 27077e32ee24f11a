#include "game/gameplay/paint/StrokeFootprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Vector2;
using engine::Vector3;

/// A box in texture space, growing as parts are added.
struct UvBox {
    float u0 = std::numeric_limits<float>::infinity(), v0 = u0, u1 = -u0, v1 = -u0;
    bool Empty() const { return u0 > u1 || v0 > v1; }
    void Add(const UvBox& o) {
        u0 = std::min(u0, o.u0), v0 = std::min(v0, o.v0), u1 = std::max(u1, o.u1), v1 = std::max(v1, o.v1);
    }
};

/// The texture-space box of the part of triangle (a, b, c) within `radius` of `centre`: where the
/// brush's ball cuts the triangle's plane (a disc), mapped to texture space (an ellipse), boxed and
/// clipped to the triangle's own box. Empty when the ball misses the plane or the triangle's box.
UvBox Reach(const Vector3 p[3], const Vector2 uv[3], const Vector3& centre, float radius) {
    UvBox own;
    for (int k = 0; k < 3; ++k) own.Add({uv[k].x, uv[k].y, uv[k].x, uv[k].y});
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = std::min({p[0][axis], p[1][axis], p[2][axis]});
        const float hi = std::max({p[0][axis], p[1][axis], p[2][axis]});
        if (!(lo <= centre[axis] + radius && centre[axis] - radius <= hi)) return {};
    }
    const Vector3 e1 = p[1] - p[0], e2 = p[2] - p[0];
    const Vector3 normal = Vector3::Cross(e1, e2);
    const float area2 = normal.SqrMagnitude();
    if (!(area2 > 1e-20f)) return own;  // too thin to tell: its own box
    const Vector3 n = normal / std::sqrt(area2);
    const float height = Vector3::Dot(centre - p[0], n);
    if (std::fabs(height) > radius) return {};
    const float discRadius = std::sqrt(std::max(radius * radius - height * height, 0.0f));
    const Vector3 discCentre = centre - n * height;
    // Texture coordinates are affine over the triangle: uv(q) = uv0 + J (q - p0) for q in its plane, with
    // J = [du1 du2] G^-1 [e1 e2]^T (G the edges' Gram matrix). A disc of radius r maps into the box of
    // half-widths r |row of J|.
    const float g11 = Vector3::Dot(e1, e1), g12 = Vector3::Dot(e1, e2), g22 = Vector3::Dot(e2, e2);
    const float det = g11 * g22 - g12 * g12;
    if (!(std::fabs(det) > 1e-20f)) return own;
    const Vector2 du1 = uv[1] - uv[0], du2 = uv[2] - uv[0];
    // (s, t) = G^-1 (e1.q, e2.q), so each texture axis is a row vector over q.
    const Vector3 sRow = (e1 * g22 - e2 * g12) / det, tRow = (e2 * g11 - e1 * g12) / det;
    const Vector3 uRow = sRow * du1.x + tRow * du2.x, vRow = sRow * du1.y + tRow * du2.y;
    const Vector3 q = discCentre - p[0];
    const float u = uv[0].x + Vector3::Dot(uRow, q), v = uv[0].y + Vector3::Dot(vRow, q);
    const float halfU = discRadius * uRow.Magnitude(), halfV = discRadius * vRow.Magnitude();
    return {std::max(own.u0, u - halfU), std::max(own.v0, v - halfV), std::min(own.u1, u + halfU),
            std::min(own.v1, v + halfV)};
}

}  // namespace

StrokeFootprint StrokeFootprint::Of(engine::Renderer& renderer, const engine::Vector3& centre, float radius,
                                    int margin, int targetSize) {
    const StrokeFootprint whole{0, 0, targetSize, targetSize};
    renderer.PrepareForRender(nullptr);  // as the stroke's draw will: a skinned surface is posed
    const engine::Mesh* mesh = renderer.RenderMesh();
    if (!mesh || mesh->SubMeshCount() == 0) return {};
    const auto& vertices = mesh->Vertices();
    const auto& uv = mesh->UV();
    if (uv.size() != vertices.size()) return whole;
    const engine::Matrix4x4 toWorld = renderer.RenderMatrix();
    UvBox reached;
    const auto& triangles = mesh->GetTriangles(0);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector3 p[3];
        Vector2 t[3];
        for (int k = 0; k < 3; ++k) {
            const uint32_t index = triangles[i + static_cast<size_t>(k)];
            if (index >= vertices.size()) return whole;
            p[k] = toWorld.MultiplyPoint(vertices[index]);
            t[k] = uv[index];
            if (!std::isfinite(t[k].x) || !std::isfinite(t[k].y)) return whole;
        }
        const UvBox part = Reach(p, t, centre, radius);
        if (!part.Empty()) reached.Add(part);
    }
    if (reached.Empty()) return {};
    const float size = static_cast<float>(targetSize);
    auto texel = [&](float at, int grow) {
        const float clamped = std::clamp(at * size, -1.0f, size + 1.0f);
        return std::clamp(static_cast<int>(std::floor(clamped)) + grow, 0, targetSize);
    };
    const int x0 = texel(reached.u0, -margin), x1 = texel(reached.u1, margin + 1);
    const int y0 = texel(reached.v0, -margin), y1 = texel(reached.v1, margin + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}
