#pragma once
#include <cstdint>

#include "engine/servers/RenderServer.h"

namespace engine {

class CommandBuffer;
class Material;
class Mesh;
class Texture;
class RenderTexture;
struct Matrix4x4;

/// The render layer's link to the GPU: the current render server, and immediate drawing helpers.
/// GPU objects remember the device generation they were made on; after the server changes they are made
/// again on first use, and releasing a handle of an old generation does nothing.
class Graphics {
public:
    /// The current server (never null: a null server stands in until one is set).
    static RenderServer& Server();
    /// Replaces the server; every GPU object is re-created lazily on the new one.
    static void SetServer(RenderServer* server);
    /// Bumped by every SetServer.
    static uint32_t Generation();

    /// Runs a command buffer now, outside any camera.
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    /// Copies source onto dest (null = the screen target) through a material pass, or plainly.
    static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = 0);
    /// Draws one sub-mesh now into the current target with the current camera values.
    static void DrawMeshNow(Mesh& mesh, const Matrix4x4& objectToWorld, Material& material, int subMesh = 0,
                            int pass = 0);
};

/// A GPU handle tied to the device generation it was created on.
struct GpuResource {
    GpuHandle handle = 0;
    uint32_t generation = 0;
    /// True when the handle exists on the current server.
    bool Valid() const { return handle != 0 && generation == Graphics::Generation(); }
};

}  // namespace engine
