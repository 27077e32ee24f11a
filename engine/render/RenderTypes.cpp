/*
 * Ties the render components and assets to the string names the type registry knows them by.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes() {
    // The strings are separate from the C++ names, so renaming a class leaves its registered name
    // unchanged.
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    // Renderer has a pure virtual method, so Register must also accept types that cannot be
    // instantiated.
    TypeRegistry::Register<Renderer>("Renderer");
    // The second type argument is the base class, which is itself registered on an earlier line.
    TypeRegistry::Register<MeshRenderer, Renderer>("MeshRenderer");
    TypeRegistry::Register<PostProcessVolume>("PostProcessVolume");
    TypeRegistry::Register<RenderPipelineAsset>("RenderPipelineAsset");
    TypeRegistry::Register<ScriptableRendererFeature>("ScriptableRendererFeature");
    TypeRegistry::Register<Texture>("Texture");
    TypeRegistry::Register<Texture2D, Texture>("Texture2D");
    TypeRegistry::Register<RenderTexture, Texture>("RenderTexture");
    TypeRegistry::Register<Mesh>("Mesh");
    TypeRegistry::Register<Shader>("Shader");
    TypeRegistry::Register<Material>("Material");
}

}  // namespace engine
