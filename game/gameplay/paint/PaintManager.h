#pragma once
#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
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

    /// Clears a surface's targets and renders its islands map.
    void initTextures(Paintable& paintable);
    /// One brush stroke at a world position; red when no colour is given.
    void paint(Paintable& paintable, const engine::Vector3& pos, float radius = 0.05f, float hardness = 0.5f,
               float strength = 0.5f, std::optional<engine::Color> color = std::nullopt);

    engine::Material* PaintMaterial() const { return paintMaterial.get(); }
    engine::Material* ExtendMaterial() const { return extendMaterial.get(); }
    const engine::CommandBuffer& Command() const { return command; }

private:
    void ExecuteAndClear();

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
};
