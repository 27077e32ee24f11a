#pragma once
#include "engine/servers/RenderServer.h"

namespace engine {

/// Headless render server: every call is accepted and counted, nothing is drawn, read-backs are zeros.
/// Programs "link" with no uniforms, so materials resolve nothing and draws stay cheap.
class NullRenderServer : public RenderServer {
public:
    bool DrawsPixels() const override { return false; }
    std::string ShaderPreamble() const override { return "#version 330 core\n"; }

    GpuHandle CreateTexture(const TextureDesc&, const uint8_t*) override { return ++next_; }
    void UpdateTexture(GpuHandle, const TextureDesc&, const uint8_t*) override {}
    void UpdateTextureRegion(GpuHandle, int, int, int, int, int, const uint8_t*) override {}
    void SetTextureSampling(GpuHandle, TextureFilter, TextureWrap) override {}
    void DestroyTexture(GpuHandle) override {}

    GpuHandle CreateRenderTarget(int width, int height, bool depth, TextureFilter filter,
                                 GpuHandle* colorTexture, GpuHandle* depthTexture) override;
    void DestroyRenderTarget(GpuHandle) override { --liveTargets_; }
    void BindRenderTarget(GpuHandle target, int width, int height) override;
    void Clear(bool, bool, const Color&) override { ++stats_.clears; }
    void SetScissor(bool, int, int, int, int) override {}
    void BlitTarget(GpuHandle, int, int, GpuHandle, int, int, bool) override { ++stats_.blits; }
    void BlitDepth(GpuHandle, GpuHandle, int, int) override { ++stats_.blits; }
    void ReadPixels(GpuHandle, int, int, int width, int height, uint8_t* out) override;

    GpuHandle CreateMesh() override { return ++next_; }
    void UpdateMesh(GpuHandle, const GpuVertex*, int, const uint32_t*, int, bool) override {}
    void DestroyMesh(GpuHandle) override {}

    ProgramBuild CreateProgram(const std::string&, const std::string&) override;
    void DestroyProgram(GpuHandle) override {}

    void Draw(const DrawCall& call) override;

    void BeginFrame() override { stats_ = {}; }
    void Finish() override {}
    const RenderStats& Stats() const override { return stats_; }

    /// Render targets created and not yet destroyed (tests check the pools release what they take).
    int LiveTargets() const { return liveTargets_; }
    /// Size of the target bound last.
    int BoundWidth() const { return boundWidth_; }
    int BoundHeight() const { return boundHeight_; }

private:
    GpuHandle next_ = 0;
    RenderStats stats_;
    int liveTargets_ = 0;
    int boundWidth_ = 0;
    int boundHeight_ = 0;
};

}  // namespace engine
