#pragma once
#include <string>

#include "engine/render/Model.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A model's parts as objects: a root object named `name` whose children are the file's root nodes,
/// each node an object with its name and local transform, and a MeshFilter and MeshRenderer (the
/// model's materials) on every node that shows a mesh, a SkinnedMeshRenderer whose bones are the joint
/// objects on a node whose mesh follows a skin. Runs no hooks (built like a template's tree).
class ModelTree {
public:
    static SceneObject& Build(Scene& scene, const Model& model, const std::string& name, Transform* parent);
};

}  // namespace engine
