/*
 * Ties class names, file suffixes and JSON documents to the C++ types that are built from them.
 * RegisterEngineTypes registers the content types first, then calls each module's own registration
 * function, and ends with the suffix loaders. Template and Scene documents are built by the
 * functions given to RegisterJsonFormat, while text, sound, picture, model, shader, material and
 * font files get their loader by suffix.
 */
#include "engine/content/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/content/Template.h"
#include "engine/content/TextAsset.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/UITypes.h"

namespace engine {

namespace {

void RegisterLoaders() {
    for (const char* suffix : {"txt", "tsv", "csv", "md", "bytes"})
        AssetDatabase::RegisterLoader<TextAsset>(suffix, TextAsset::Load);
    for (const char* suffix : {"wav", "ogg", "oga"})
        AssetDatabase::RegisterLoader<AudioClip>(suffix, AudioClip::Load);
    for (const char* suffix : {"png", "jpg", "jpeg"})
        AssetDatabase::RegisterLoader<Texture2D>(suffix, RenderAssets::LoadTexture);
    // The suffix is a std::string here, unlike in the loops above, because "#mesh" and "#material"
    // are appended to it.
    for (const std::string suffix : {"gltf", "glb"}) {
        AssetDatabase::RegisterLoader<Mesh>(suffix, RenderAssets::LoadMesh);
        // One model file can yield several assets: "gltf" leads to LoadMesh, while "gltf#mesh" and
        // "gltf#material" have loaders of their own.
        AssetDatabase::RegisterLoader<Mesh>(suffix + "#mesh", RenderAssets::LoadModelMesh);
        AssetDatabase::RegisterLoader<Material>(suffix + "#material", RenderAssets::LoadModelMaterial);
    }
    AssetDatabase::RegisterLoader<Shader>("shader", RenderAssets::LoadShader);
    AssetDatabase::RegisterLoader<Material>("mat", RenderAssets::LoadMaterial);
    // The suffix has two parts, so a font can be told from other JSON files.
    AssetDatabase::RegisterLoader<Font>("font.json",
                                        [](const std::string& path) { return Font::Load(path); });
}

}  // namespace

void RegisterContentTypes() {
    TypeRegistry::Register<Transform>("Transform");
    TypeRegistry::Register<TextAsset>("TextAsset");
    TypeRegistry::Register<Template>("Template");
    // Content names this class "Scene", not SceneFile; changing the string would change what scene
    // files have to say.
    TypeRegistry::Register<SceneFile>("Scene");
    AssetDatabase::RegisterJsonFormat(
        TypeInfoOf<Template>(),
        [](const nlohmann::json& doc, const std::string& path, ContentProblems& problems) {
            // The result becomes a std::unique_ptr<Asset>, so both formats share one return type
            // and ownership passes to the caller.
            return std::unique_ptr<Asset>(Template::FromJson(doc, path, problems));
        });
    AssetDatabase::RegisterJsonFormat(
        TypeInfoOf<SceneFile>(),
        [](const nlohmann::json& doc, const std::string& path, ContentProblems& problems) {
            return std::unique_ptr<Asset>(SceneFile::FromJson(doc, path, problems));
        });
}

void RegisterEngineTypes() {
    RegisterContentTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    RegisterParticleTypes();
    RegisterUITypes();
    // Only this function registers the suffix loaders. After RegisterContentTypes alone, TextAsset
    // has a name but no loader for its files.
    RegisterLoaders();
}

}  // namespace engine
