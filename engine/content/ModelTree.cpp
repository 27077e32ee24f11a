#include "engine/content/ModelTree.h"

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

void BuildNode(Scene& scene, const Model& model, int index, Transform& parent) {
    const ModelNode& node = model.Nodes()[index];
    SceneObject& object = scene.CreateObject(node.name, &parent);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    if (node.mesh >= 0) {
        Add<MeshFilter>(object).SetMesh(model.Meshes()[node.mesh]);
        std::vector<Material*> materials;
        for (const auto& m : model.MaterialsOf(node.mesh)) materials.push_back(m.get());
        Add<MeshRenderer>(object).SetSharedMaterials(materials);
    }
    for (int child : node.children) BuildNode(scene, model, child, t);
}

}  // namespace

SceneObject& ModelTree::Build(Scene& scene, const Model& model, const std::string& name, Transform* parent) {
    SceneObject& root = scene.CreateObject(name, parent);
    for (int index : model.Roots()) BuildNode(scene, model, index, root.GetTransform());
    return root;
}

}  // namespace engine
