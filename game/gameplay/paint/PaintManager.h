#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/SingletonMP.h"

class Paintable;

/// Draws paint into surfaces: prepares a surface's targets once, and adds brush strokes, each composed
/// over the paint so far and grown out of its texture islands so seams do not show. One command buffer
/// and two materials serve every surface.
class PaintManager : public SingletonMP<PaintManager> {
public:
    template <class V>
    void Describe(V& v) {
        v("texturePaint", texturePaint);
        v("extendIslands", extendIslands);
    }

    void Awake() override;

    /// The islands map of a surface's mesh, kept per texture layout (the mesh's coordinates and triangles):
    /// drawn the first time a layout is seen, then shared by every surface with that layout, since the
    /// levels' surfaces reuse a few meshes. nullptr when the surface has no mesh to read yet.
    engine::RenderTexture* sharedIslands(Paintable& paintable);
    /// Clears a surface's targets, and renders its islands map when the surface has one of its own.
    void initTextures(Paintable& paintable);
    /// One brush stroke at a world position; red when no colour is given.
    void paint(Paintable& paintable, const engine::Vector3& pos, float radius = 0.05f, float hardness = 0.5f,
               float strength = 0.5f, std::optional<engine::Color> color = std::nullopt);

    engine::Material* PaintMaterial() const { return paintMaterial.get(); }
    engine::Material* ExtendMaterial() const { return extendMaterial.get(); }
    const engine::CommandBuffer& Command() const { return command; }

private:
    void ExecuteAndClear();
    /// Records the islands map of a surface's mesh into a target: clears it and draws the mesh unwrapped.
    void recordIslands(Paintable& paintable, engine::RenderTexture* target);

    engine::Ref<engine::Shader> texturePaint;
    engine::Ref<engine::Shader> extendIslands;

    const int prepareUVID = engine::Shader::PropertyToID("_PrepareUV");
    const int positionID = engine::Shader::PropertyToID("_PainterPosition");
    const int hardnessID = engine::Shader::PropertyToID("_Hardness");
    const int strengthID = engine::Shader::PropertyToID("_Strength");
    const int radiusID = engine::Shader::PropertyToID("_Radius");
    const int colorID = engine::Shader::PropertyToID("_PainterColor");
    const int textureID = engine::Shader::PropertyToID("_MainTex");
    const int uvOffsetID = engine::Shader::PropertyToID("_OffsetUV");
    const int uvIslandsID = engine::Shader::PropertyToID("_UVIslands");

    std::shared_ptr<engine::Material> paintMaterial;
    std::shared_ptr<engine::Material> extendMaterial;
    engine::CommandBuffer command;
    std::unordered_map<uint64_t, std::unique_ptr<engine::RenderTexture>> islandsByLayout;
};
