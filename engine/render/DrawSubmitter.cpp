/*
 * Turns a mesh range, a material and a matrix into server draw calls, one for each pass that has a
 * compiled variant. Draw looks up the sub-mesh's index range and hands it to DrawRange, which
 * inverts the matrix once and runs SubmitPass for the chosen pass or for each in turn. SubmitPass
 * fills a scratch shared by all draws, and the DrawCall points into it, so its contents must stay
 * put until the server's Draw returns.
 */
#include "engine/render/DrawSubmitter.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

const int kObjectToWorld = ShaderProperty::ToId("_ObjectToWorld");
const int kWorldToObject = ShaderProperty::ToId("_WorldToObject");

// Linear search in which the first entry wins when a property is listed twice. The result points
// into the caller's list, so it lasts only as long as that list is unchanged.
const ShaderValue* FindOverride(const std::vector<DrawOverride>* overrides, int id) {
    if (!overrides) return nullptr;
    for (const DrawOverride& o : *overrides)
        if (o.property == id) return &o.value;
    return nullptr;
}

/// The built-in picture a texture property falls back to (shader defaults name it; white otherwise).
Texture& FallbackTexture(const ShaderValue* shaderDefault) {
    // The default's first number selects the picture: 1 is black, 2 is transparent, and anything
    // else, or no default at all, is white.
    int code = shaderDefault ? static_cast<int>(shaderDefault->data[0]) : 0;
    if (code == 1) return Texture2D::Black();
    if (code == 2) return Texture2D::Transparent();
    return Texture2D::White();
}

struct Scratch {
    std::vector<UniformValue> uniforms;
    std::vector<TextureBinding> textures;
};

// A mirroring placement (an odd number of negative scales) turns a clockwise front face anticlockwise
// on screen, so the other side is culled to keep the faces that were meant to show.
CullMode CullFor(CullMode cull, const Matrix4x4& objectToWorld) {
    const auto& a = objectToWorld.m;  // column-major: a[0..2], a[4..6], a[8..10] are the axes
    // The determinant's sign tells whether the matrix mirrors. Scale (-1, 1, 1) gives -1, so Back
    // becomes Front; scale (-1, -1, 1) gives 1, a plain half turn, and culling stays. A flattened
    // matrix gives 0 and also keeps its culling.
    const float det = a[0] * (a[5] * a[10] - a[6] * a[9]) - a[4] * (a[1] * a[10] - a[2] * a[9]) +
                      a[8] * (a[1] * a[6] - a[2] * a[5]);
    if (det >= 0 || cull == CullMode::Off) return cull;
    return cull == CullMode::Back ? CullMode::Front : CullMode::Back;
}

void SubmitPass(GpuHandle mesh, int indexStart, int indexCount, Material& material, int pass,
                const Matrix4x4& objectToWorld, const Matrix4x4& worldToObject,
                const std::vector<DrawOverride>* overrides, Scratch& scratch) {
    Shader& shader = *material.GetShader();
    const CompiledPass* compiled = shader.Variant(pass, material.KeywordMask());
    if (!compiled) return;
    scratch.uniforms.clear();
    scratch.textures.clear();
    for (const BoundUniform& u : compiled->uniforms) {
        const ShaderValue* value = nullptr;
        // Declared outside the branch because value may point at it until the copy further down.
        ShaderValue matrix;
        // Tested before the lookups, so neither an override nor the material can replace the two
        // object matrices.
        if (u.property == kObjectToWorld || u.property == kWorldToObject) {
            matrix = ShaderValue::Matrix(u.property == kObjectToWorld ? objectToWorld : worldToObject);
            value = &matrix;
        } else if (!(value = FindOverride(overrides, u.property)) && !(value = material.Find(u.property)) &&
                   !(value = shader.Default(u.property))) {
            value = ShaderGlobals::Find(u.property);
        }
        if (u.info.type == UniformType::Sampler2D || u.info.type == UniformType::Sampler3D) {
            Texture* t = value && value->type == ShaderValueType::Texture ? value->texture.Get() : nullptr;
            bool want3D = u.info.type == UniformType::Sampler3D;
            if (!t || t->Is3D() != want3D)
                t = want3D ? nullptr : &FallbackTexture(shader.Default(u.property));
            scratch.textures.push_back({u.info.unit, t ? t->GpuTexture() : 0, want3D});
            continue;
        }
        UniformValue uv;
        uv.location = u.info.location;
        uv.type = u.info.type;
        if (value) std::copy(std::begin(value->data), std::end(value->data), uv.data);
        scratch.uniforms.push_back(uv);
    }
    DrawCall call;
    call.program = compiled->program;
    call.mesh = mesh;
    call.indexStart = indexStart;
    call.indexCount = indexCount;
    call.state = shader.Pass(pass).state;
    // Changes the call's own copy of the state, so the shader's pass keeps its culling for the
    // next object.
    call.state.cull = CullFor(call.state.cull, objectToWorld);
    // The pointers are taken only after the loop, since a push_back can move a vector's storage.
    call.uniforms = scratch.uniforms.data();
    call.uniformCount = static_cast<int>(scratch.uniforms.size());
    call.textures = scratch.textures.data();
    call.textureCount = static_cast<int>(scratch.textures.size());
    Graphics::Server().Draw(call);
}

}  // namespace

void DrawSubmitter::Draw(Mesh& mesh, int subMesh, Material& material, int pass,
                         const Matrix4x4& objectToWorld, const std::vector<DrawOverride>* overrides) {
    if (subMesh < 0 || subMesh >= mesh.SubMeshCount()) return;
    GpuHandle handle = mesh.GpuMesh();
    DrawRange(handle, mesh.IndexStart(subMesh), mesh.IndexCount(subMesh), material, pass, objectToWorld,
              overrides);
}

void DrawSubmitter::DrawRange(GpuHandle mesh, int indexStart, int indexCount, Material& material, int pass,
                              const Matrix4x4& objectToWorld, const std::vector<DrawOverride>* overrides) {
    // SubmitPass dereferences the shader without checking it, so a material without one has to
    // stop here.
    if (!material.GetShader() || indexCount <= 0) return;
    // Static so the vectors keep their capacity from draw to draw; SubmitPass empties them before
    // filling.
    static Scratch scratch;
    Matrix4x4 worldToObject = objectToWorld.Inverse();
    if (pass >= 0) {
        // A pass number past the last one draws nothing.
        if (pass < material.PassCount())
            SubmitPass(mesh, indexStart, indexCount, material, pass, objectToWorld, worldToObject, overrides,
                       scratch);
        return;
    }
    for (int p = 0; p < material.PassCount(); ++p)
        SubmitPass(mesh, indexStart, indexCount, material, p, objectToWorld, worldToObject, overrides,
                   scratch);
}

}  // namespace engine
