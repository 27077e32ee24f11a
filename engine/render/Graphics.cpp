/*
 * Holds the current render server for each engine context and offers immediate draws on top of it.
 * The state lives in EngineContext, so switching context also switches server and generation.
 * Blits go to Blitter, meshes to DrawSubmitter, and command buffers run themselves with a context
 * built here.
 */
#include "engine/render/Graphics.h"

#include <atomic>

#include "engine/core/EngineContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/Blitter.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/servers/null/NullRenderServer.h"

namespace engine {

namespace {
// Generations count across every context, so a handle made in one application never names a
// resource of another.
uint32_t NextGeneration() {
    // Starts at 1, so a default GpuResource, whose generation is 0, does not match a new context.
    static std::atomic<uint32_t> next{1};
    return next++;
}

struct GraphicsState {
    RenderServer* server = nullptr;
    uint32_t generation = NextGeneration();
    NullRenderServer fallback;  // while no server is installed
    static constexpr size_t kFixedSlot = 3;
};
GraphicsState& State() {
    return EngineContext::Current().Get<GraphicsState>();
}
}  // namespace

RenderServer& Graphics::Server() {
    GraphicsState& s = State();
    return s.server ? *s.server : s.fallback;
}

void Graphics::SetServer(RenderServer* server) {
    GraphicsState& s = State();
    // Setting the same server again keeps the generation, so existing handles stay valid. Passing
    // null brings the fallback back, under a new generation.
    if (server == s.server) return;
    s.server = server;
    s.generation = NextGeneration();
}

uint32_t Graphics::Generation() {
    return State().generation;
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    // cameraTarget stays null, which makes the window the camera target for this run.
    CommandContext context;
    context.windowWidth = Screen::Width();
    context.windowHeight = Screen::Height();
    buffer.Execute(context);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    if (!source) return;
    if (material)
        Blitter::Draw(*source, dest, *material, pass, Screen::Width(), Screen::Height());
    else
        Blitter::Copy(*source, dest, Screen::Width(), Screen::Height());
}

void Graphics::DrawMeshNow(Mesh& mesh, const Matrix4x4& objectToWorld, Material& material, int subMesh,
                           int pass) {
    DrawSubmitter::Draw(mesh, subMesh, material, pass, objectToWorld);
}

}  // namespace engine
