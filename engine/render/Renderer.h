#pragma once
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Mesh;

/// Base of everything the pipeline draws: a mesh with one material per sub-mesh. Shared materials are
/// assets (held weakly, or shared when handed over as shared); GetMaterial makes this renderer's own copy
/// on first call, owned by the renderer and replacing the shared one in its slot.
class Renderer : public Component {
public:
    /// The mesh to draw this frame (nullptr draws nothing).
    virtual Mesh* RenderMesh() = 0;
    /// Object-to-world matrix of the drawn mesh.
    virtual Matrix4x4 RenderMatrix() const;
    /// Called by the pipeline just before the renderer is drawn (CPU-built meshes update here).
    virtual void PrepareForRender(const class Camera* camera) { (void)camera; }

    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    /// The material in slot 0 (instance or shared), nullptr if none.
    Material* SharedMaterial() const { return MaterialAt(0); }
    Material* MaterialAt(int index) const;
    void SetSharedMaterial(Material* material) { SetSharedMaterials({material}); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(const std::vector<Material*>& materials);
    /// This renderer's own copy of slot 0, made on first call (and of slot i for GetMaterial(i)).
    Material* GetMaterial(int index = 0);
    /// Own copies of every slot.
    std::vector<Material*> GetMaterials();

    /// World-space box of the drawn mesh.
    Bounds WorldBounds();
    /// Orders renderers inside one queue (higher draws later).
    int sortingOrder = 0;
    bool castShadows = true;

    template <class V>
    void Describe(V& v) {
        v("sharedMaterials", materialRefs_);
        v("sortingOrder", sortingOrder);
        v("castShadows", castShadows);
        if (v.IsReading()) SyncFromRefs();
    }

private:
    struct Slot {
        Ref<Material> material;
        std::shared_ptr<Material> owned;  // an instance of this renderer, or a shared material handed over
        bool instance = false;
    };
    void SyncFromRefs();

    std::vector<Slot> materials_;
    std::vector<Ref<Material>> materialRefs_;
};

}  // namespace engine
