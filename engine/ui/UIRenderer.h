#pragma once
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/servers/RenderServer.h"

namespace engine {

class Material;
class Texture;

/// What the last UI frame drew.
struct UIFrameStats {
    int graphics = 0;
    int batches = 0;
    int vertices = 0;
};

/// Draws every root canvas, back to front, into the bound target. All elements' triangles go into one
/// dynamic mesh in screen pixels; consecutive elements share a draw call while they use the UI's own
/// material and are coloured the same way: sprites of one texture, text (the glyph atlas), or plain colours.
/// Each way has its own shader variant, so a pixel reads at most one texture (a software rasteriser runs
/// both sides of a branch that varies per pixel). An element with a material of its own draws in a batch
/// of its own.
class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    /// Lays out and draws every canvas onto a target of this many pixels.
    void Render(int width, int height);
    /// Builds the batches without drawing (headless runs and benchmarks of the CPU side).
    void Build();
    const UIFrameStats& LastFrame() const { return stats_; }

private:
    struct Batch {
        Material* material;  // nullptr: the UI's own
        Texture* texture;    // nullptr: none yet (fits any)
        int kinds;           // the vertex kinds it holds, one bit each
        int indexStart;
        int indexCount;
    };
    void AddGraphic(class Graphic& g, float groupAlpha);
    /// The UI material's variant for a batch of these vertex kinds.
    Material& MaterialFor(int kinds);

    std::shared_ptr<Material> material_;  // any mix of kinds
    std::shared_ptr<Material> spriteMaterial_, glyphMaterial_, solidMaterial_;
    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    GpuResource mesh_;
    UIFrameStats stats_;
};

}  // namespace engine
