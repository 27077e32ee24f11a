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
/// material and agree on the sprite texture (text and plain colours fit any batch, since the glyph atlas
/// is always bound beside the sprite). An element with a material of its own draws in a batch of its own.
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
        int indexStart;
        int indexCount;
    };
    void AddGraphic(class Graphic& g, float groupAlpha);

    std::shared_ptr<Material> material_;
    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    GpuResource mesh_;
    UIFrameStats stats_;
};

}  // namespace engine
