/*
 * Keeps the material slots of a drawn object and works out its matrix and world box. Setting or
 * reading in materials rebuilds all slots and so drops the copies GetMaterial made, while
 * MaterialAt returns what a slot holds without copying.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace engine {

Matrix4x4 Renderer::RenderMatrix() const {
    return GetTransform().LocalToWorldMatrix();
}

Material* Renderer::MaterialAt(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return materials_[index].material.Get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Braced initialisers run left to right, so get() is read before the move empties the pointer.
    materials_.assign(1, Slot{Ref<Material>(material.get()), std::move(material), false});
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    materials_.clear();
    for (Material* m : materials) materials_.push_back(Slot{Ref<Material>(m), nullptr, false});
}

void Renderer::SyncFromRefs() {
    materials_.clear();
    for (const Ref<Material>& m : materialRefs_) materials_.push_back(Slot{m, nullptr, false});
}

Material* Renderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    Slot& slot = materials_[index];
    // A shared material handed over also sits in owned, so only the instance flag marks a private
    // copy.
    if (slot.instance && slot.owned) return slot.owned.get();
    Material* shared = slot.material.Get();
    if (!shared) return nullptr;
    slot.owned = shared->Clone();
    slot.material = slot.owned.get();
    slot.instance = true;
    return slot.owned.get();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    // Empty slots add nullptr, which keeps positions equal to slot indices.
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterial(i));
    return out;
}

Bounds Renderer::WorldBounds() {
    Mesh* mesh = RenderMesh();
    if (!mesh) return {GetTransform().Position(), {}};
    return mesh->GetBounds().Transformed(RenderMatrix());
}

}  // namespace engine
