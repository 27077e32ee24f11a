/*
 * Turns content paths into shared assets, loading a file on the first request and answering later
 * ones from a map per asset type kept in the current EngineContext. The loaders differ in type and
 * load function but share one lookup. Models also stamp their meshes and materials with part
 * paths, and the part loaders parse such a path, load the whole model through the same cache and
 * pick the part from it. Failures come back as nullptr.
 */
#include "engine/render/RenderAssets.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"

namespace engine {

namespace {

template <class T>
struct CacheSlot {
    std::unordered_map<std::string, std::shared_ptr<T>> assets;
};

template <class T>
std::unordered_map<std::string, std::shared_ptr<T>>& Cache() {
    return EngineContext::Current().Get<CacheSlot<T>>().assets;
}

template <class T, class F>
std::shared_ptr<T> Cached(const std::string& contentPath, F load) {
    // The key is the path exactly as given, so two spellings of one file would be cached as two
    // assets. A hit returns before the path is resolved or the load function runs.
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
    // Callers recognise a refusal by the empty result, so the reason has to be logged here.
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
    std::shared_ptr<Model> model = Cached<Model>(p, Model::Load);
    if (!model) return nullptr;
    // Runs on cache hits too, writing the same names again. The second mesh of "a.gltf" becomes
    // "a.gltf#mesh/1", which LoadModelMesh can turn back into that mesh.
    for (size_t i = 0; i < model->Meshes().size(); ++i)
        model->Meshes()[i]->SetContentPath(p + "#mesh/" + std::to_string(i));
    for (const auto& [index, material] : model->Materials())
        if (material)
            material->SetContentPath(p + "#material/" + (index < 0 ? "none" : std::to_string(index)));
    return model;
}

namespace {

// The model and the part number of "<file>#<kind>/<number>" ("none" is -1); nullptr (logged) when the
// file is refused or the part is not a number.
std::shared_ptr<Model> PartOf(const std::string& partPath, const char* kind, int& number) {
    // For "a.gltf#mesh/12" and kind "mesh", part is "mesh/12" and digits is "12". Without a '#' or
    // with another kind, digits stays empty and the path ends in the error branch.
    const size_t hash = partPath.find('#');
    const std::string prefix = std::string(kind) + "/";
    const std::string part = hash == std::string::npos ? "" : partPath.substr(hash + 1);
    const std::string digits = part.rfind(prefix, 0) == 0 ? part.substr(prefix.size()) : "";
    if (digits == "none") {
        number = -1;
    } else if (!digits.empty() && digits.size() < 9 &&
               digits.find_first_not_of("0123456789") == std::string::npos) {
        // At most eight digits get here, so the largest value, 99999999, fits an int and stoi
        // cannot throw.
        number = std::stoi(digits);
    } else {
        Log::Error("[Mesh] \"" + partPath + "\" names no part; a part is \"<file>#" + prefix + "<number>\"");
        return nullptr;
    }
    // Both accepted forms need a '#', so hash is a real position here and the prefix before it is
    // the model's file.
    return RenderAssets::LoadModel(partPath.substr(0, hash));
}

}  // namespace

std::shared_ptr<Mesh> RenderAssets::LoadModelMesh(const std::string& partPath) {
    int number = 0;
    std::shared_ptr<Model> model = PartOf(partPath, "mesh", number);
    if (!model) return nullptr;
    // The negative test matters because PartOf also accepts "#mesh/none" and returns -1 for it.
    if (number < 0 || number >= static_cast<int>(model->Meshes().size())) {
        Log::Error("[Mesh] \"" + partPath + "\": the model has " + std::to_string(model->Meshes().size()) +
                   " meshes, numbered from 0");
        return nullptr;
    }
    return model->Meshes()[number];
}

std::shared_ptr<Material> RenderAssets::LoadModelMaterial(const std::string& partPath) {
    int number = 0;
    std::shared_ptr<Model> model = PartOf(partPath, "material", number);
    if (!model) return nullptr;
    // Looked up by key, not by position, so -1 ("none") is a valid number here; an entry may also
    // exist with a null material.
    auto it = model->Materials().find(number);
    if (it == model->Materials().end() || !it->second) {
        Log::Error("[Mesh] \"" + partPath +
                   "\": the model has no such material (or no lit shader to make it with)");
        return nullptr;
    }
    return it->second;
}

// Only the cache's own references go; an asset still held elsewhere lives on, and a later load of
// its path makes a second object.
void RenderAssets::Clear() {
    Cache<Shader>().clear();
    Cache<Material>().clear();
    Cache<Texture2D>().clear();
    Cache<Mesh>().clear();
    Cache<Model>().clear();
}

}  // namespace engine
