/*
 * Makes the meshes of the built-in shapes from formulas. Each shape function fills a local
 * Builder: grids map a unit (u, v) square onto a surface, discs close flat ends, and Cube places
 * its corners directly. Triangles refer to vertices by index, so vertices are added first, and
 * Build comes last because it moves the arrays into the new mesh. The normals given with the
 * vertices also settle the winding, so a wrong normal turns triangles round as well as spoiling
 * the lighting.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

/// Collects vertices and triangles; every triangle is turned to face along its vertices' normals, so
/// shapes are written without caring for winding.
struct Builder {
    // Parallel arrays: one index names the same vertex in all three, so they grow only together,
    // in Add.
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product of a collapsed triangle has no usable direction, so this test comes
        // before the winding test. In the quads at a sphere's pole two corners coincide: one
        // triangle is dropped here and the other closes the cap.
        if (face.SqrMagnitude() < 1e-14f) return;  // degenerate (poles)
        Vector3 n = normals[a] + normals[b] + normals[c];
        // Swapping two corners reverses the face. In Plane's first cell the corners run along +x,
        // then +z, which gives a cross product along -y; against normals of +y the dot product is
        // negative, so b and c change places.
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    /// A grid of (cols + 1) x (rows + 1) vertices from a surface function.
    template <class F>
    void Grid(int cols, int rows, F surface) {
        // Offsets the indices past vertices already added, so several grids can share one builder.
        // Both cols and rows must be at least 1, as u and v divide by them.
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
                Vector3 p, n;
                surface(u, v, p, n);
                Add(p, n, {u, v});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                uint32_t i = base + r * (cols + 1) + c;
                // Corners in order around the cell. With cols = 10, the cell at r = 1, c = 2 has i
                // = base + 13 and uses offsets 13, 14, 25 and 24.
                Quad(i, i + 1, i + cols + 2, i + cols + 1);
            }
    }
    void Disc(float y, float radius, int segments, float facing) {
        uint32_t centre = Add({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(positions.size());
        // The last rim vertex repeats the first, so the final triangle can use first + segments
        // without wrapping.
        for (int i = 0; i <= segments; ++i) {
            float a = Mathf::PI * 2 * i / segments;
            float x = std::cos(a), z = std::sin(a);
            Add({x * radius, y, z * radius}, {0, facing, 0}, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
        }
        for (int i = 0; i < segments; ++i) Triangle(centre, first + i, first + i + 1);
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Unit vector for u once around the y axis and v from the bottom pole (0) to the top (1); u = 0, v
// = 0.5 gives (1, 0, 0).
Vector3 OnSphere(float u, float v) {
    float lon = u * Mathf::PI * 2, lat = (v - 0.5f) * Mathf::PI;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Cube() {
    Builder b;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two axes spanning the face.
        Vector3 t1 = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // The y faces take x as t1 because a t1 parallel to n would make this cross product zero.
        Vector3 t2 = Vector3::Cross(n, t1);
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - t1 * 0.5f - t2 * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + t1 * 0.5f - t2 * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + t1 * 0.5f + t2 * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - t1 * 0.5f + t2 * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(int longitudeSegments, int latitudeSegments) {
    Builder b;
    b.Grid(longitudeSegments, latitudeSegments, [](float u, float v, Vector3& p, Vector3& n) {
        n = OnSphere(u, v);
        p = n * 0.5f;
    });
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(int segments, int capRings) {
    Builder b;
    // Lower cap, side, upper cap: the caps are half spheres moved 0.5 down and up.
    b.Grid(segments, capRings, [](float u, float v, Vector3& p, Vector3& n) {
        // Halving v stops at the equator, where the side begins with the same positions and
        // normals, so shading runs on smoothly while the texture's v restarts.
        n = OnSphere(u, v * 0.5f);
        p = n * 0.5f + Vector3(0, -0.5f, 0);
    });
    b.Grid(segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        n = OnSphere(u, 0.5f);
        p = n * 0.5f + Vector3(0, v - 0.5f, 0);
    });
    b.Grid(segments, capRings, [](float u, float v, Vector3& p, Vector3& n) {
        n = OnSphere(u, 0.5f + v * 0.5f);
        p = n * 0.5f + Vector3(0, 0.5f, 0);
    });
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(int segments) {
    Builder b;
    b.Grid(segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        n = OnSphere(u, 0.5f);
        p = Vector3(n.x * 0.5f, v * 2 - 1, n.z * 0.5f);
    });
    // The discs add their own rim vertices, whose normals point along y instead of outwards, which
    // keeps the edge sharp.
    b.Disc(1, 0.5f, segments, 1);
    b.Disc(-1, 0.5f, segments, -1);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane() {
    Builder b;
    b.Grid(10, 10, [](float u, float v, Vector3& p, Vector3& n) {
        p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
        n = {0, 1, 0};
    });
    return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Quad() {
    Builder b;
    b.Grid(1, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = {u - 0.5f, v - 0.5f, 0};
        n = {0, 0, -1};
    });
    return b.Build("Quad");
}

}  // namespace engine
