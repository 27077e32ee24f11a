#pragma once
#include <unordered_map>

#include "engine/drivers/gl/ProgramBinaryCache.h"
#include "engine/servers/RenderServer.h"

namespace engine {

/// Render server over OpenGL 3.3 core (or OpenGL ES 3.0). Needs a current GL context for its whole life;
/// the window server creates one. Front faces wind clockwise, as the engine's left-handed meshes do.
class GlRenderServer : public RenderServer {
public:
    /// `gles` selects the ES 3.00 shader preamble (a context created for OpenGL ES).
    explicit GlRenderServer(bool gles = false);
    ~GlRenderServer() override;

    bool DrawsPixels() const override { return true; }
    std::string ShaderPreamble() const override { return Preamble(gles_); }
    /// The preamble for desktop GLSL 330 core or GLSL ES 3.00 (shader checks use both).
    static std::string Preamble(bool gles);

    GpuHandle CreateTexture(const TextureDesc& desc, const uint8_t* rgba) override;
    void UpdateTexture(GpuHandle texture, const TextureDesc& desc, const uint8_t* rgba) override;
    void UpdateTextureRegion(GpuHandle texture, int x, int y, int width, int height, int rowPixels,
                             const uint8_t* rgba) override;
    void SetTextureSampling(GpuHandle texture, TextureFilter filter, TextureWrap wrap) override;
    void DestroyTexture(GpuHandle texture) override;

    GpuHandle CreateRenderTarget(int width, int height, bool depth, TextureFilter filter,
                                 GpuHandle* colorTexture, GpuHandle* depthTexture) override;
    void DestroyRenderTarget(GpuHandle target) override;
    void BindRenderTarget(GpuHandle target, int width, int height) override;
    void Clear(bool color, bool depth, const Color& clearColor) override;
    void SetScissor(bool on, int x, int y, int width, int height) override;
    void BlitTarget(GpuHandle source, int sourceWidth, int sourceHeight, GpuHandle dest, int destWidth,
                    int destHeight, bool bilinear) override;
    void BlitDepth(GpuHandle source, GpuHandle dest, int width, int height) override;
    void ReadPixels(GpuHandle target, int x, int y, int width, int height, uint8_t* out) override;

    GpuHandle CreateMesh() override;
    void UpdateMesh(GpuHandle mesh, const GpuVertex* vertices, int vertexCount, const uint32_t* indices,
                    int indexCount, bool dynamic) override;
    void DestroyMesh(GpuHandle mesh) override;

    /// Takes the program from the program cache when the driver saved it before, else compiles it (and
    /// saves it there).
    ProgramBuild CreateProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void SetProgramCache(const std::filesystem::path& folder) override { binaries_.SetFolder(folder); }
    ProgramCounts ProgramsMade() const override { return made_; }
    /// True when the driver hands out program binaries (GL_NUM_PROGRAM_BINARY_FORMATS above 0).
    bool SavesPrograms() const { return binaries_.Enabled(); }
    void DestroyProgram(GpuHandle program) override;

    void Draw(const DrawCall& call) override;

    void BeginFrame() override { stats_ = {}; }
    void Finish() override;
    const RenderStats& Stats() const override { return stats_; }

    /// The GL renderer string (e.g. "llvmpipe ...").
    std::string DeviceName() const;

private:
    struct Texture {
        unsigned id = 0;
        bool is3D = false;
    };
    struct Target {
        unsigned fbo = 0;
        GpuHandle color = 0;
        GpuHandle depth = 0;
    };
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
    };

    bool Link(unsigned program, const std::string& vertexSource, const std::string& fragmentSource,
              std::string& log);
    /// The uniforms of a linked program, its samplers given their units.
    void Introspect(unsigned program, ProgramBuild& build);
    void ApplyState(const RenderState& state);
    void ApplyUniform(const UniformValue& value);
    unsigned FboOf(GpuHandle target) const;

    std::unordered_map<GpuHandle, Texture> textures_;
    std::unordered_map<GpuHandle, Target> targets_;
    std::unordered_map<GpuHandle, Mesh> meshes_;
    GpuHandle next_ = 0;
    RenderStats stats_;
    RenderState state_;
    bool depthTestOff_ = false;  // GL_DEPTH_TEST is off for passes that neither test nor write depth
    unsigned currentProgram_ = 0;
    bool gles_ = false;
    ProgramBinaryCache binaries_;
    ProgramCounts made_;
};

}  // namespace engine
