#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class Texture;

/// Batched 2D quads in pixels (origin bottom-left) for overlays such as the UI canvas. Quads added
/// between Begin and End are drawn in order; consecutive quads with the same material and texture
/// share one draw. Materials read "_MainTex" and the vertex colour; the default one is UnlitTransparent
/// with vertex colour.
class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();

    /// Starts a batch over a target of this size in pixels (sets the pixel projection).
    void Begin(int width, int height);
    /// A rectangle from (x, y) of size (w, h) pixels; uv0 / uv1 are the texture corners.
    void Add(float x, float y, float w, float h, const Color& color, Texture* texture = nullptr,
             Material* material = nullptr, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
    /// Draws what is left and ends the batch.
    void End();
    /// Draws issued by the last batch.
    int DrawsLastBatch() const { return draws_; }

private:
    void Flush();

    Mesh mesh_;
    std::shared_ptr<Material> defaultMaterial_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    Texture* texture_ = nullptr;
    Material* material_ = nullptr;
    int draws_ = 0;
};

}  // namespace engine
