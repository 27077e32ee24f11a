#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Asset.h"

namespace engine {

/// One node of a model's hierarchy: its placement under its parent (engine axes), the mesh it shows.
struct ModelNode {
    std::string name;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale{1, 1, 1};
    int mesh = -1;              // index into Model::Meshes(), -1 for a node that only groups others
    int skin = -1;              // index into Model::Skins() when the mesh follows joints
    std::vector<int> children;  // indices into Model::Nodes()
};

/// A glTF 2.0 file as a tree of parts: every node with its local transform, every mesh in its own
/// node's space (one sub-mesh per primitive), and the materials the primitives name, made for the
/// content's lit shader with the file's base colour and base colour texture.
class Model : public Asset {
public:
    /// Reads a .gltf or .glb file; nullptr with a logged error ("[Mesh] <file>: ...") on refusal.
    static std::shared_ptr<Model> Load(const std::string& path);

    const std::vector<ModelNode>& Nodes() const { return nodes_; }
    /// The nodes of the file's scene that have no parent, in the file's order.
    const std::vector<int>& Roots() const { return roots_; }
    const std::vector<std::shared_ptr<Mesh>>& Meshes() const { return meshes_; }
    /// The material of every sub-mesh of mesh `mesh` (null entries when the lit shader is missing).
    const std::vector<std::shared_ptr<Material>>& MaterialsOf(int mesh) const { return meshMaterials_[mesh]; }
    /// Every material of the file by its glTF index, and the shader's defaults at -1 when a primitive
    /// names none (null entries when the lit shader is missing).
    const std::map<int, std::shared_ptr<Material>>& Materials() const { return materials_; }
    /// Each skin's joints (indices into Nodes()), in the order the bone weights of its meshes count them.
    /// A skinned mesh carries its skin's bind poses; the first node that shows it decides which skin.
    const std::vector<std::vector<int>>& Skins() const { return skins_; }
    /// The pictures the file holds or names, in the file's image order.
    const std::vector<std::shared_ptr<Texture2D>>& Images() const { return images_; }

    /// The shader imported materials use (a content path).
    static constexpr const char* kShader = "shaders/Lit.shader";

private:
    friend class ModelReader;
    std::vector<ModelNode> nodes_;
    std::vector<int> roots_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<std::vector<std::shared_ptr<Material>>> meshMaterials_;
    std::map<int, std::shared_ptr<Material>> materials_;
    std::vector<std::vector<int>> skins_;
    std::vector<std::shared_ptr<Texture2D>> images_;
};

}  // namespace engine
