#include "game/gameplay/paint/PaintManager.h"

#include <cmath>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/paint/Paintable.h"
#include "game/gameplay/paint/StrokeFootprint.h"

namespace {
const engine::Color Transparent{0, 0, 0, 0};

/// A material over a shader asset; assets live for the whole run, so the material need not own it.
std::shared_ptr<engine::Material> MaterialOver(engine::Shader* shader) {
    if (!shader) return nullptr;
    return std::make_shared<engine::Material>(
        std::shared_ptr<engine::Shader>(std::shared_ptr<void>(), shader));
}
/// A hash of what the islands map depends on: the texture coordinates and the first sub-mesh's triangles.
uint64_t TextureLayoutOf(const engine::Mesh& mesh) {
    const std::vector<engine::Vector2>& uv = mesh.UV();
    const std::vector<uint32_t>& triangles = mesh.GetTriangles(0);
    return engine::Fnv1a()
        .AddValue(uv.size())
        .AddValue(triangles.size())
        .Add(uv.data(), uv.size() * sizeof(engine::Vector2))
        .Add(triangles.data(), triangles.size() * sizeof(uint32_t))
        .Value();
}
}  // namespace

void PaintManager::Awake() {
    SingletonMP<PaintManager>::Awake();
    paintMaterial = MaterialOver(texturePaint.Get());
    extendMaterial = MaterialOver(extendIslands.Get());
    if (!paintMaterial || !extendMaterial)
        engine::Log::Warning("[PaintManager] A paint shader is not set; nothing is painted.");
    command.SetName("CommmandBuffer - " + GetSceneObject().Name());
}

engine::RenderTexture* PaintManager::sharedIslands(Paintable& paintable) {
    engine::Renderer* renderer = paintable.getRenderer();
    engine::Mesh* mesh = renderer ? renderer->RenderMesh() : nullptr;
    if (!mesh || mesh->VertexCount() == 0) return nullptr;
    std::unique_ptr<engine::RenderTexture>& islands = islandsByLayout[TextureLayoutOf(*mesh)];
    if (!islands) {
        islands = std::make_unique<engine::RenderTexture>(Paintable::TargetDescriptor());
        recordIslands(paintable, islands.get());
        ExecuteAndClear();
    }
    return islands.get();
}

void PaintManager::initTextures(Paintable& paintable) {
    command.SetRenderTarget(paintable.getMask());
    command.ClearRenderTarget(true, true, Transparent);
    command.SetRenderTarget(paintable.getExtend());
    command.ClearRenderTarget(true, true, Transparent);
    command.SetRenderTarget(paintable.getSupport());
    command.ClearRenderTarget(true, true, Transparent);
    if (paintable.ownsIslands()) recordIslands(paintable, paintable.getUVIslands());
    ExecuteAndClear();
}

void PaintManager::recordIslands(Paintable& paintable, engine::RenderTexture* target) {
    if (paintMaterial) paintMaterial->SetFloat(prepareUVID, 1);
    command.SetRenderTarget(target);
    command.ClearRenderTarget(true, true, Transparent);
    command.DrawRenderer(paintable.getRenderer(), paintMaterial.get(), 0);
}

void PaintManager::paint(Paintable& paintable, const engine::Vector3& pos, float radius, float hardness,
                         float strength, std::optional<engine::Color> color) {
    if (!paintMaterial || !extendMaterial || !paintable.getMask()) return;  // switched off: no targets
    // Only the texels the brush can reach, and those their paint grows into, are drawn: on a software
    // rasteriser a whole 1024x1024 target is tens of milliseconds a stroke.
    engine::Renderer* renderer = paintable.getRenderer();
    if (!renderer) return;
    const int grow = static_cast<int>(std::ceil(std::fabs(paintable.extendsIslandOffset))) + 2;
    const StrokeFootprint area = StrokeFootprint::Of(*renderer, pos, radius, grow, Paintable::TEXTURE_SIZE);
    if (area.Empty()) return;  // the brush meets none of the surface: nothing would change

    paintMaterial->SetFloat(prepareUVID, 0);
    paintMaterial->SetVector(positionID, engine::Vector4(pos.x, pos.y, pos.z, 0));
    paintMaterial->SetFloat(hardnessID, hardness);
    paintMaterial->SetFloat(strengthID, strength);
    paintMaterial->SetFloat(radiusID, radius);
    paintMaterial->SetTexture(textureID, paintable.getSupport());
    paintMaterial->SetColor(colorID, color.value_or(engine::Color(1, 0, 0, 1)));
    extendMaterial->SetFloat(uvOffsetID, paintable.extendsIslandOffset);
    extendMaterial->SetTexture(uvIslandsID, paintable.getUVIslands());
    command.EnableScissorRect(area.x, area.y, area.width, area.height);
    command.SetRenderTarget(paintable.getMask());
    command.DrawRenderer(renderer, paintMaterial.get(), 0);
    // The support is the mask's copy: whole, it is a plain memory copy for the driver, where a copy
    // inside a scissor is a draw with a shader of the driver's own (built on the first stroke in play).
    command.DisableScissorRect();
    command.Blit(paintable.getMask(), paintable.getSupport());
    command.EnableScissorRect(area.x, area.y, area.width, area.height);
    command.Blit(paintable.getMask(), paintable.getExtend(), extendMaterial.get());
    command.DisableScissorRect();
    ExecuteAndClear();
}

void PaintManager::ExecuteAndClear() {
    engine::Graphics::ExecuteCommandBuffer(command);
    command.Clear();
}
