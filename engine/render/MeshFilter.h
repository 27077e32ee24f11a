#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// Holds the mesh of an object, for its MeshRenderer and for mesh colliders.
class MeshFilter : public Component {
public:
    Mesh* GetMesh() const { return mesh_.Get(); }
    /// Weak: the mesh asset outlives the object.
    void SetMesh(Mesh* mesh) {
        mesh_ = mesh;
        owned_.reset();
    }
    /// Shared: the filter keeps the mesh alive (meshes made at run time).
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = mesh.get();
        owned_ = std::move(mesh);
    }

    template <class V>
    void Describe(V& v) {
        v("mesh", mesh_);
    }

private:
    Ref<Mesh> mesh_;
    std::shared_ptr<Mesh> owned_;
};

}  // namespace engine
