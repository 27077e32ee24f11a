/*
 * Holds mesh data on the CPU and copies it to the GPU lazily. Changes to vertices, normals, UVs,
 * colours or indices set a dirty flag, and the next GpuMesh call packs the streams into
 * interleaved vertices, joins the index lists and uploads both. Indices are checked against the
 * vertices present at that moment, so vertices have to be set before triangles.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// GetTriangles returns a reference, so a bad sub-mesh number needs an empty list that outlives the
// call.
const std::vector<uint32_t> kNoIndices;
}

Mesh::~Mesh() {
    if (gpu_.Valid()) Graphics::Server().DestroyMesh(gpu_.handle);
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // At least one sub-mesh remains; shrinking drops the index lists at the end.
    subMeshes_.resize(count < 1 ? 1 : count);
    Changed();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return kNoIndices;
    return subMeshes_[subMesh];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    // The whole list is checked before anything is stored, so a rejected one leaves the old
    // triangles in place.
    for (uint32_t i : indices)
        if (i >= vertices_.size()) {
            Log::Error("[Mesh] Triangle index out of range in " + Name());
            return;
        }
    // Sub-meshes skipped by the growth stay empty: setting number 3 on a one-part mesh leaves 1
    // and 2 without indices.
    if (subMesh >= SubMeshCount()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    Changed();
}

std::vector<uint32_t> Mesh::AllTriangles() const {
    std::vector<uint32_t> out;
    for (const auto& s : subMeshes_) out.insert(out.end(), s.begin(), s.end());
    return out;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = vertices_[s[i]];
            const Vector3& b = vertices_[s[i + 1]];
            const Vector3& c = vertices_[s[i + 2]];
            // Clockwise front faces in a left-handed space: (b - a) x (c - a) points outwards.
            Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is added unnormalised; its length is twice the triangle's area, so
            // larger faces pull a shared normal further.
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    for (Vector3& v : n) v = v.Normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    Changed();
}

// Follows the order of AllTriangles: with lists of 6, 3 and 9 indices, sub-mesh 2 starts at 9.
int Mesh::IndexStart(int subMesh) const {
    int start = 0;
    for (int i = 0; i < subMesh && i < SubMeshCount(); ++i) start += static_cast<int>(subMeshes_[i].size());
    return start;
}

int Mesh::IndexCount(int subMesh) const {
    return static_cast<int>(GetTriangles(subMesh).size());
}

GpuHandle Mesh::GpuMesh() {
    RenderServer& server = Graphics::Server();
    if (!gpu_.Valid()) {
        gpu_ = {server.CreateMesh(), Graphics::Generation()};
        // A newly created GPU mesh has no contents yet, so an upload is forced even if the CPU
        // data did not change.
        dirty_ = true;
    }
    if (!dirty_) return gpu_.handle;
    std::vector<GpuVertex> v(vertices_.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3& p = vertices_[i];
        // Streams shorter than the vertex list are padded: normal up, default UV, white colour.
        Vector3 n = i < normals_.size() ? normals_[i] : Vector3(0, 1, 0);
        Vector2 t = i < uv_.size() ? uv_[i] : Vector2();
        Color c = i < colors_.size() ? colors_[i] : Color::White();
        v[i] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
    }
    std::vector<uint32_t> indices = AllTriangles();
    server.UpdateMesh(gpu_.handle, v.data(), static_cast<int>(v.size()), indices.data(),
                      static_cast<int>(indices.size()), dynamic_);
    dirty_ = false;
    return gpu_.handle;
}

}  // namespace engine
