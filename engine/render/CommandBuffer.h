#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ShaderValue.h"

namespace engine {

class Material;
class Mesh;
class Renderer;

/// Where "the camera target" is while a buffer runs. A null texture means the window itself.
struct CommandContext {
    RenderTexture* cameraTarget = nullptr;
    int windowWidth = 1;
    int windowHeight = 1;
};

/// A recorded list of GPU work, run in order by Graphics::ExecuteCommandBuffer (now) or by the render
/// pipeline's context (inside a camera, where CameraTarget is that camera's colour target).
/// Materials and renderers are held weakly; a command whose material or renderer is gone does nothing.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = "") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetRenderTarget(const RenderTargetIdentifier& target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    /// Draws a renderer's sub-mesh with a material pass (every pass when pass < 0).
    void DrawRenderer(Renderer* renderer, Material* material, int subMesh = 0, int pass = -1);
    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh = 0, int pass = 0);
    /// Copies source onto dest: plainly without a material, else a full-screen draw of the material pass
    /// (every pass when pass < 0) reading the source as "_MainTex". A plain copy onto itself does nothing.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
              Material* material = nullptr, int pass = -1);
    void GetTemporaryRT(int id, int width, int height, int depthBufferBits = 0,
                        TextureFilter filter = TextureFilter::Point);
    void GetTemporaryRT(int id, const RenderTextureDescriptor& desc, TextureFilter filter);
    /// Releasing an id that holds nothing is allowed and does nothing.
    void ReleaseTemporaryRT(int id);
    void SetGlobalTexture(int id, const RenderTargetIdentifier& texture);
    void SetGlobalFloat(int id, float value);
    void SetGlobalVector(int id, const Vector4& value);
    void SetGlobalColor(int id, const Color& value);
    /// Later draws, clears and blits change only this rectangle of their target (pixels, origin
    /// bottom-left) until DisableScissorRect; a buffer never leaves it on after it runs.
    void EnableScissorRect(int x, int y, int width, int height);
    void DisableScissorRect();
    void EnableShaderKeyword(const std::string& keyword);
    void DisableShaderKeyword(const std::string& keyword);

    /// Removes every command.
    void Clear() { commands_.clear(); }
    size_t CommandCount() const { return commands_.size(); }
    /// One readable line per recorded command, in order ("Blit _TempRT1 -> _BloomTex pass 1",
    /// "GetTemporaryRT _BloomTex 180x320 depth 0 Bilinear"); targets by property name, "CameraTarget" or
    /// "texture". For tests and debugging: what a pass asked for, not what the device did.
    std::vector<std::string> Listing() const;
    void Execute(const CommandContext& context) const;

private:
    struct SetTarget {
        RenderTargetIdentifier target;
    };
    struct ClearTarget {
        bool depth, color;
        Color value;
    };
    struct DrawRendererCmd {
        Ref<Renderer> renderer;
        Ref<Material> material;
        int subMesh, pass;
    };
    struct DrawMeshCmd {
        Ref<Mesh> mesh;
        Matrix4x4 matrix;
        Ref<Material> material;
        int subMesh, pass;
    };
    struct BlitCmd {
        RenderTargetIdentifier source, dest;
        Ref<Material> material;
        int pass;
    };
    struct GetTemp {
        int id;
        RenderTextureDescriptor desc;
    };
    struct ReleaseTemp {
        int id;
    };
    struct SetGlobalTex {
        int id;
        RenderTargetIdentifier texture;
    };
    struct SetGlobalValue {
        int id;
        ShaderValue value;
    };
    struct Keyword {
        std::string name;
        bool on;
    };
    struct Scissor {
        bool on;
        int x, y, width, height;
    };
    using Command = std::variant<SetTarget, ClearTarget, DrawRendererCmd, DrawMeshCmd, BlitCmd, GetTemp,
                                 ReleaseTemp, SetGlobalTex, SetGlobalValue, Keyword, Scissor>;
    friend class CommandRunner;

    std::string name_;
    std::vector<Command> commands_;
};

}  // namespace engine
