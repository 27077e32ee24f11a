#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Asset.h"

namespace engine {

/// Up to four bones influencing one vertex; weights sum to 1.
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {1, 0, 0, 0};
};

/// Triangle geometry: vertex streams shared by every sub-mesh, one index list per sub-mesh (one material
/// each). Front faces wind clockwise seen from outside. Uploaded to the GPU on first draw after a change.
class Mesh : public Asset {
public:
    Mesh() = default;
    ~Mesh() override;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& UV() const { return uv_; }
    const std::vector<Color>& Colors() const { return colors_; }
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    /// Indices of one sub-mesh (three per triangle).
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    /// Every sub-mesh's indices one after another.
    std::vector<uint32_t> AllTriangles() const;

    /// Skinning data: per-vertex bone weights and per-bone inverse bind poses.
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights) { boneWeights_ = std::move(weights); }
    const std::vector<Matrix4x4>& Bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }

    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();
    /// Smooth normals from the triangles (shared vertices average their faces).
    void RecalculateNormals();
    /// Marks the mesh as changing often (uploads with a streaming hint).
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }
    /// Empties every stream and sub-mesh.
    void Clear();

    /// Uploads if needed and returns the GPU mesh.
    GpuHandle GpuMesh();
    /// First index and index count of a sub-mesh inside the uploaded index buffer.
    int IndexStart(int subMesh) const;
    int IndexCount(int subMesh) const;

    /// Loads the first mesh of a glTF 2.0 file (.gltf or .glb); nullptr with a logged error on failure.
    static std::shared_ptr<Mesh> Load(const std::string& path);

private:
    void Changed() { dirty_ = true; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    GpuResource gpu_;
    bool dirty_ = true;
    bool dynamic_ = false;
};

}  // namespace engine
