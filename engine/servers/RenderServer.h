#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// Opaque id of a GPU object owned by the render server; 0 means none.
using GpuHandle = uint32_t;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };
enum class BlendMode { Off, Alpha, Additive, Premultiplied, Multiply };
enum class CullMode { Off, Back, Front };
enum class DepthTest { Always, Less, LEqual, Equal, Greater };

/// Fixed-function state of one draw (taken from a shader pass).
struct RenderState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    DepthTest zTest = DepthTest::LEqual;
    bool zWrite = true;
    bool operator==(const RenderState&) const = default;
};

/// Size and sampling of a texture; depth > 1 makes a 3D texture.
struct TextureDesc {
    int width = 1;
    int height = 1;
    int depth = 1;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
};

/// Interleaved vertex as every mesh uploads it: position, normal, uv, colour (12 floats).
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

enum class UniformType { Float, Int, Vec2, Vec3, Vec4, Mat4, Sampler2D, Sampler3D, Unknown };

/// One active uniform of a linked program. Samplers come with the texture unit the server gave them.
struct UniformInfo {
    std::string name;
    UniformType type = UniformType::Unknown;
    int location = -1;
    int unit = -1;
};

/// Result of compiling and linking a program; program is 0 and log says why on failure.
struct ProgramBuild {
    GpuHandle program = 0;
    std::string log;
    std::vector<UniformInfo> uniforms;
};

/// A uniform value for one draw; ints travel as floats and are converted by the server.
struct UniformValue {
    int location = -1;
    UniformType type = UniformType::Float;
    float data[16] = {};
};

struct TextureBinding {
    int unit = 0;
    GpuHandle texture = 0;
    bool is3D = false;
};

/// Everything one draw needs; pointers are only read during Draw.
struct DrawCall {
    GpuHandle program = 0;
    GpuHandle mesh = 0;
    int indexStart = 0;
    int indexCount = 0;
    RenderState state;
    const UniformValue* uniforms = nullptr;
    int uniformCount = 0;
    const TextureBinding* textures = nullptr;
    int textureCount = 0;
};

/// Counters since the last BeginFrame (cheap; both servers keep them).
struct RenderStats {
    int drawCalls = 0;
    int clears = 0;
    int blits = 0;
    int targetBinds = 0;
    int programsBuilt = 0;
    int64_t trianglesDrawn = 0;
};

/// Programs a server has made since it was created.
struct ProgramCounts {
    int compiled = 0;   // from GLSL source
    int fromCache = 0;  // from a program binary the device saved before
};

/// The GPU backend: the engine's render layer talks to the graphics device only through this.
/// All calls happen on the main thread.
class RenderServer {
public:
    virtual ~RenderServer() = default;

    /// False for the null server (nothing is drawn, pixels read back as zero).
    virtual bool DrawsPixels() const = 0;
    /// Text put in front of every shader stage: the version line and precision for this device.
    virtual std::string ShaderPreamble() const = 0;

    virtual GpuHandle CreateTexture(const TextureDesc& desc, const uint8_t* rgba) = 0;
    /// Replaces size and pixels (rgba may be null to leave them undefined).
    virtual void UpdateTexture(GpuHandle texture, const TextureDesc& desc, const uint8_t* rgba) = 0;
    /// Sends a rectangle of a 2D texture's pixels again; `rgba` is the whole picture, `rowPixels` wide
    /// (rows bottom first).
    virtual void UpdateTextureRegion(GpuHandle texture, int x, int y, int width, int height, int rowPixels,
                                     const uint8_t* rgba) = 0;
    virtual void SetTextureSampling(GpuHandle texture, TextureFilter filter, TextureWrap wrap) = 0;
    virtual void DestroyTexture(GpuHandle texture) = 0;

    /// A framebuffer with an RGBA8 colour texture and, optionally, a sampleable depth texture.
    virtual GpuHandle CreateRenderTarget(int width, int height, bool depth, TextureFilter filter,
                                         GpuHandle* colorTexture, GpuHandle* depthTexture) = 0;
    virtual void DestroyRenderTarget(GpuHandle target) = 0;
    /// Makes a target current (0 = the window) and sets the viewport to its full size.
    virtual void BindRenderTarget(GpuHandle target, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, const Color& clearColor) = 0;
    /// While on, draws, clears and copies change only the pixels of the rectangle (origin bottom-left)
    /// of the bound target.
    virtual void SetScissor(bool on, int x, int y, int width, int height) = 0;
    /// Copies (and scales) one target onto another, without a shader.
    virtual void BlitTarget(GpuHandle source, int sourceWidth, int sourceHeight, GpuHandle dest,
                            int destWidth, int destHeight, bool bilinear) = 0;
    /// Copies the depth buffer of one target into another of the same size (both with depth).
    virtual void BlitDepth(GpuHandle source, GpuHandle dest, int width, int height) = 0;
    /// Reads RGBA8 pixels, bottom row first, into out (width * height * 4 bytes).
    virtual void ReadPixels(GpuHandle target, int x, int y, int width, int height, uint8_t* out) = 0;

    virtual GpuHandle CreateMesh() = 0;
    virtual void UpdateMesh(GpuHandle mesh, const GpuVertex* vertices, int vertexCount,
                            const uint32_t* indices, int indexCount, bool dynamic) = 0;
    virtual void DestroyMesh(GpuHandle mesh) = 0;

    virtual ProgramBuild CreateProgram(const std::string& vertexSource,
                                       const std::string& fragmentSource) = 0;
    /// Where compiled programs are kept between runs, for devices that can save them (empty: nowhere).
    virtual void SetProgramCache(const std::filesystem::path& folder) { (void)folder; }
    virtual ProgramCounts ProgramsMade() const { return {}; }
    virtual void DestroyProgram(GpuHandle program) = 0;

    virtual void Draw(const DrawCall& call) = 0;

    /// Starts counting a new frame.
    virtual void BeginFrame() = 0;
    /// Waits until the device has finished every queued command (benchmarks, read-backs).
    virtual void Finish() = 0;
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace engine
