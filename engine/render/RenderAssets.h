#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Material;
class Model;

/// Loads render assets by content path ("shaders/Lit.shader") once and shares them. Paths are relative
/// to the content folder (SPLAT_CONTENT_DIR, from the environment or the build); one that is absolute
/// or leads outside the folder is refused with an error.
/// The content loader can register these same functions for its own cache.
class RenderAssets {
public:
    /// The file of a content path; empty (with an error logged) when the path is refused.
    static std::string ResolvePath(const std::string& contentPath);
    static std::shared_ptr<Shader> LoadShader(const std::string& contentPath);
    static std::shared_ptr<Material> LoadMaterial(const std::string& contentPath);
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& contentPath);
    static std::shared_ptr<Mesh> LoadMesh(const std::string& contentPath);
    /// The same glTF file as a tree of parts (see Model). Its parts get content paths of their own:
    /// "<file>#mesh/<glTF mesh>", "<file>#material/<glTF material>" ("#material/none" for primitives
    /// without one), which the two functions below load.
    static std::shared_ptr<Model> LoadModel(const std::string& contentPath);
    static std::shared_ptr<Mesh> LoadModelMesh(const std::string& partPath);
    static std::shared_ptr<Material> LoadModelMaterial(const std::string& partPath);
    /// Drops every cached asset (tests; GPU objects go with the last holder).
    static void Clear();
};

}  // namespace engine
