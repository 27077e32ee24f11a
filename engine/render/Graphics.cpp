#include "engine/render/Graphics.h"

#include "engine/platform/Screen.h"
#include "engine/render/Blitter.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/servers/null/NullRenderServer.h"

namespace engine {

namespace {
NullRenderServer& Fallback() {
    // Never destroyed: textures held in statics release their handles during exit, after every other
    // static has gone.
    static NullRenderServer* s = new NullRenderServer;
    return *s;
}
RenderServer* g_server = nullptr;
uint32_t g_generation = 1;
}  // namespace

RenderServer& Graphics::Server() {
    return g_server ? *g_server : Fallback();
}

void Graphics::SetServer(RenderServer* server) {
    if (server == g_server) return;
    g_server = server;
    ++g_generation;
}

uint32_t Graphics::Generation() {
    return g_generation;
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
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
