/*
 * Stands in for a graphics device by handing out numbers and keeping counts. Textures, meshes,
 * targets and programs draw their handles from one counter, so a handle is not shared between
 * kinds.
 */
#include "engine/servers/null/NullRenderServer.h"

#include <cstring>

namespace engine {

GpuHandle NullRenderServer::CreateRenderTarget(int, int, bool depth, TextureFilter, GpuHandle* colorTexture,
                                               GpuHandle* depthTexture) {
    if (colorTexture) *colorTexture = ++next_;
    // Without depth the caller gets 0, which the counter never hands out because it is incremented
    // first.
    if (depthTexture) *depthTexture = depth ? ++next_ : 0;
    ++liveTargets_;
    return ++next_;
}

void NullRenderServer::BindRenderTarget(GpuHandle, int width, int height) {
    ++stats_.targetBinds;
    boundWidth_ = width;
    boundHeight_ = height;
}

void NullRenderServer::ReadPixels(GpuHandle, int, int, int width, int height, uint8_t* out) {
    // Four bytes per pixel; out must hold width * height * 4.
    std::memset(out, 0, static_cast<size_t>(width) * height * 4);
}

ProgramBuild NullRenderServer::CreateProgram(const std::string&, const std::string&) {
    ++stats_.programsBuilt;
    ProgramBuild build;
    build.program = ++next_;
    return build;
}

void NullRenderServer::Draw(const DrawCall& call) {
    ++stats_.drawCalls;
    stats_.trianglesDrawn += call.indexCount / 3;
}

}  // namespace engine
