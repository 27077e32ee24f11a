#pragma once
#include "engine/core/Vector3.h"

namespace engine {
class Renderer;
}

/// The texels of a paint target one brush stroke can change, as a rectangle of the target (pixels,
/// origin bottom-left): the texture-space box of every triangle of the surface whose world box meets the
/// brush's, grown by a margin and clipped to the target. A stroke paints only within `radius` of its
/// centre, so the texels outside cannot change, and neither can what grows out of them further than the
/// margin.
struct StrokeFootprint {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }

    /// The footprint on `renderer`'s first sub-mesh as it is drawn now; the whole target when the mesh
    /// has no texture coordinates to tell, empty when the brush meets none of it.
    static StrokeFootprint Of(engine::Renderer& renderer, const engine::Vector3& centre, float radius,
                              int margin, int targetSize);
};
