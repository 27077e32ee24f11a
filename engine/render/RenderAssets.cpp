#include "engine/render/RenderAssets.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"

namespace engine {

namespace {

template <class T>
std::unordered_map<std::string, std::shared_ptr<T>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<T>> cache;
    return cache;
}

template <class T, class F>
std::shared_ptr<T> Cached(const std::string& contentPath, F load) {
    auto& cache = Cache<T>();
    auto it = cache.find(contentPath);
    if (it != cache.end()) return it->second;
    std::string file = RenderAssets::ResolvePath(contentPath);
    if (file.empty()) return nullptr;
    std::shared_ptr<T> asset = load(file);
    if (asset) {
        asset->SetContentPath(contentPath);
        cache[contentPath] = asset;  // failures are not cached, so a fixed file loads next time
    }
    return asset;
}

}  // namespace

std::string RenderAssets::ResolvePath(const std::string& contentPath) {
    std::string problem;
    std::filesystem::path file = ContentFolder::Resolve(contentPath, problem);
    if (file.empty()) Log::Error("[Content] " + problem + " is refused");
    return file.string();
}

std::shared_ptr<Shader> RenderAssets::LoadShader(const std::string& p) {
    return Cached<Shader>(p, Shader::Load);
}
std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& p) {
    return Cached<Material>(p, Material::Load);
}
std::shared_ptr<Texture2D> RenderAssets::LoadTexture(const std::string& p) {
    return Cached<Texture2D>(p, Texture2D::LoadPNG);
}
std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::string& p) {
    return Cached<Mesh>(p, Mesh::Load);
}
std::shared_ptr<Model> RenderAssets::LoadModel(const std::string& p) {
    return Cached<Model>(p, Model::Load);
}

void RenderAssets::Clear() {
    Cache<Shader>().clear();
    Cache<Material>().clear();
    Cache<Texture2D>().clear();
    Cache<Mesh>().clear();
    Cache<Model>().clear();
}

}  // namespace engine
