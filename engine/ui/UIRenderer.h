#pragma once
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/ScreenTint.h"
#include "engine/servers/RenderServer.h"

namespace engine {

class Material;
class Texture;

/// What the last UI frame drew.
struct UIFrameStats {
    int graphics = 0;
    int batches = 0;
    int vertices = 0;
    int folded = 0;  // full-screen plain layers folded instead of drawn
};

/// Draws every root canvas, back to front, into the bound target. All elements' triangles go into one
/// dynamic mesh in screen pixels; consecutive elements share a draw call while they use the UI's own
/// material and are coloured the same way: sprites of one texture, text (the glyph atlas), or plain colours.
/// Each way has its own shader variant, so a pixel reads at most one texture (a software rasteriser runs
/// both sides of a branch that varies per pixel). An element with a material of its own draws in a batch
/// of its own.
///
/// A full-screen layer of one plain colour (a screen's dim) need not be drawn: blending it over everything
/// beneath gives the same picture as laying its colour over each of those things as it draws, so when
/// asked, such a layer is folded into the batches beneath it and into `SceneTint()`, which the render
/// pipeline lays over the cameras' picture as it copies it to the screen. A whole pass over the screen
/// less for every dim, a software rasteriser's dearest kind of work; a batch left wholly under an opaque
/// layer is not drawn at all.
class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    /// Lays out and draws every canvas onto a target of this many pixels.
    void Render(int width, int height);
    /// Builds the batches without drawing (headless runs and benchmarks of the CPU side). With
    /// `foldIntoScene`, full-screen plain layers over a target of `width` x `height` are folded (see above).
    void Build(int width = 0, int height = 0, bool foldIntoScene = false);
    /// Draws the batches of the last `Build` onto the bound target (building them first, unfolded, when
    /// they were drawn already).
    void Draw(int width, int height);
    /// What the last build folded over the picture beneath the UI (nothing when it folded nothing).
    const ScreenTint& SceneTint() const { return sceneTint_; }
    const UIFrameStats& LastFrame() const { return stats_; }

private:
    struct Batch {
        Material* material;  // nullptr: the UI's own
        Texture* texture;    // nullptr: none yet (fits any)
        int kinds;           // the vertex kinds it holds, one bit each
        int indexStart;
        int indexCount;
        ScreenTint tint;  // the plain layers folded over it
    };
    void AddGraphic(class Graphic& g, float groupAlpha);
    /// Folds `g` when it is one plain colour over the whole target and everything beneath can take it.
    bool Fold(class Graphic& g, const struct UIMesh& mesh, float groupAlpha);
    /// The UI material's variant for a batch of these vertex kinds.
    Material& MaterialFor(int kinds);

    std::shared_ptr<Material> material_;  // any mix of kinds
    std::shared_ptr<Material> spriteMaterial_, glyphMaterial_, solidMaterial_;
    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    GpuResource mesh_;
    UIFrameStats stats_;
    ScreenTint sceneTint_;
    int foldWidth_ = 0, foldHeight_ = 0;
    bool folding_ = false;
    size_t foldedBatches_ = 0;  // batches below the last fold, which nothing after it joins
    bool drawn_ = false;        // the last build was drawn
};

}  // namespace engine
