#pragma once
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    Mesh* RenderMesh() override {
        if (!filter_) filter_ = GetComponent<MeshFilter>();
        return filter_ ? filter_->GetMesh() : nullptr;
    }

private:
    Ref<MeshFilter> filter_;
};

}  // namespace engine
