#pragma once
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/ShaderValue.h"

namespace engine {

class Material;
class Mesh;

/// A property value that wins over the material for one draw (blit sources, per-object values).
struct DrawOverride {
    int property = 0;
    ShaderValue value;
};

/// Turns (mesh, sub-mesh, material, pass, matrix) into a server draw: picks the keyword variant,
/// resolves each uniform (override, material, shader default, global) and binds the textures.
/// The per-object matrices "_ObjectToWorld" and "_WorldToObject" come from the matrix given.
class DrawSubmitter {
public:
    /// Draws one pass, or every pass in order when pass < 0.
    static void Draw(Mesh& mesh, int subMesh, Material& material, int pass, const Matrix4x4& objectToWorld,
                     const std::vector<DrawOverride>* overrides = nullptr);
    /// Draws with a mesh already on the GPU (index range given).
    static void DrawRange(GpuHandle mesh, int indexStart, int indexCount, Material& material, int pass,
                          const Matrix4x4& objectToWorld,
                          const std::vector<DrawOverride>* overrides = nullptr);
};

}  // namespace engine
