/*
 * Turns a loaded model's node hierarchy into scene objects in two passes. The first walks down
 * from the root nodes, creating each object under its parent and giving unskinned meshes their
 * filter and renderer. The second adds the skinned renderers, since a joint may be created later
 * than the part it moves. Both passes share one table of objects, indexed like the model's nodes.
 */
#include "engine/content/ModelTree.h"

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Made through the registry, as content's components are, so "Part:MeshRenderer" overrides find them.
template <class T>
T& Add(SceneObject& object) {
    return *static_cast<T*>(object.AddComponent(TypeRegistry::CreateComponent(*TypeInfoOf<T>())));
}

std::vector<Material*> MaterialsOf(const Model& model, int mesh) {
    std::vector<Material*> materials;
    for (const auto& m : model.MaterialsOf(mesh)) materials.push_back(m.get());
    return materials;
}

class Builder {
public:
    Builder(Scene& scene, const Model& model)
        : scene_(scene), model_(model), objects_(model.Nodes().size()) {}

    void Node(int index, Transform& parent) {
        const ModelNode& node = model_.Nodes()[index];
        SceneObject& object = scene_.CreateObject(node.name, &parent);
        objects_[index] = &object;
        Transform& t = object.GetTransform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        // A skinned mesh is left for BindSkins; handling it here as well would give the node two
        // renderers.
        if (node.mesh >= 0 && node.skin < 0) {
            Add<MeshFilter>(object).SetMesh(model_.Meshes()[node.mesh]);
            Add<MeshRenderer>(object).SetSharedMaterials(MaterialsOf(model_, node.mesh));
        }
        for (int child : node.children) Node(child, t);
    }

    // A skinned part draws through its joints, which may lie anywhere in the tree: bound once all exist.
    void BindSkins() {
        for (size_t i = 0; i < objects_.size(); ++i) {
            const ModelNode& node = model_.Nodes()[i];
            if (!objects_[i] || node.mesh < 0 || node.skin < 0) continue;
            auto& skinned = Add<SkinnedMeshRenderer>(*objects_[i]);
            skinned.SetSharedMesh(model_.Meshes()[node.mesh]);
            skinned.SetSharedMaterials(MaterialsOf(model_, node.mesh));
            // Each joint adds one entry, null if its node was never created, so a bone's position
            // in the list still matches the joint's position in the skin.
            for (int joint : model_.Skins()[node.skin])
                skinned.bones.emplace_back(objects_[joint] ? &objects_[joint]->GetTransform() : nullptr);
        }
    }

private:
    Scene& scene_;
    const Model& model_;
    std::vector<SceneObject*> objects_;  // by node index; null for nodes outside the scene
};

}  // namespace

SceneObject& ModelTree::Build(Scene& scene, const Model& model, const std::string& name, Transform* parent) {
    SceneObject& root = scene.CreateObject(name, parent);
    Builder builder(scene, model);
    // All roots must be walked before BindSkins, because a skin under one root may use joints
    // under another.
    for (int index : model.Roots()) builder.Node(index, root.GetTransform());
    builder.BindSkins();
    return root;
}

}  // namespace engine
