#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

/// Draws a mesh deformed by bone transforms, skinned on the CPU each time it is drawn. The mesh's bind
/// poses and bone weights index into `bones` (same order).
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer();

    Mesh* SharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh) {
        mesh_ = mesh;
        ownedMesh_.reset();
    }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = mesh.get();
        ownedMesh_ = std::move(mesh);
    }
    std::vector<Ref<Transform>> bones;

    /// Writes the current pose into `out`, in this renderer's local space (so a collider on the same
    /// object lines up); with useScale the renderer's scale is kept in the vertices instead.
    void BakeMesh(Mesh& out, bool useScale = false);

    Mesh* RenderMesh() override { return &skinned_; }
    void PrepareForRender(const Camera* camera) override;

    template <class V>
    void Describe(V& v) {
        Renderer::Describe(v);
        v("sharedMesh", mesh_);
        v("bones", bones);
    }

private:
    /// Skinned positions and normals in this renderer's local space.
    void Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals);

    Ref<Mesh> mesh_;
    std::shared_ptr<Mesh> ownedMesh_;
    Mesh skinned_;
};

}  // namespace engine
