/*
 * Records rendering commands as plain values and plays them back later in the same order. Each
 * recording method appends one entry to commands_, and no GPU or global shader state changes until
 * Execute sends the entries through a CommandRunner. Targets are stored as identifiers and
 * resolved during playback, so the camera target and the temporaries are those that exist at that
 * moment. Execute leaves the list as it is, so a buffer can be played again, and Listing describes
 * the same list as text without running it.
 */
#include "engine/render/CommandBuffer.h"

#include <cstdio>

#include "engine/render/Blitter.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Renderer.h"

namespace engine {

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
    commands_.push_back(SetTarget{target});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    commands_.push_back(ClearTarget{clearDepth, clearColor, color});
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int subMesh, int pass) {
    // Nothing is checked here; playback skips the draw if the renderer or the material is null by
    // then.
    commands_.push_back(DrawRendererCmd{renderer, material, subMesh, pass});
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh, int pass) {
    commands_.push_back(DrawMeshCmd{mesh, matrix, material, subMesh, pass});
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         Material* material, int pass) {
    // A null material is allowed and makes this a plain copy.
    commands_.push_back(BlitCmd{source, dest, material, pass});
}

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depthBufferBits, TextureFilter filter) {
    commands_.push_back(GetTemp{id, {width, height, depthBufferBits, filter}});
}

void CommandBuffer::GetTemporaryRT(int id, const RenderTextureDescriptor& desc, TextureFilter filter) {
    RenderTextureDescriptor d = desc;
    // The filter argument wins over the one in the descriptor, hence the local copy.
    d.filter = filter;
    commands_.push_back(GetTemp{id, d});
}

void CommandBuffer::ReleaseTemporaryRT(int id) {
    commands_.push_back(ReleaseTemp{id});
}

void CommandBuffer::SetGlobalTexture(int id, const RenderTargetIdentifier& texture) {
    commands_.push_back(SetGlobalTex{id, texture});
}

void CommandBuffer::SetGlobalFloat(int id, float value) {
    // Float, vector and colour share one command type; the ShaderValue carries which of them it
    // is.
    commands_.push_back(SetGlobalValue{id, ShaderValue::Float(value)});
}
void CommandBuffer::SetGlobalVector(int id, const Vector4& value) {
    commands_.push_back(SetGlobalValue{id, ShaderValue::Vector(value)});
}
void CommandBuffer::SetGlobalColor(int id, const Color& value) {
    commands_.push_back(SetGlobalValue{id, ShaderValue::FromColor(value)});
}
void CommandBuffer::EnableScissorRect(int x, int y, int width, int height) {
    commands_.push_back(Scissor{true, x, y, width, height});
}
void CommandBuffer::DisableScissorRect() {
    commands_.push_back(Scissor{false, 0, 0, 0, 0});
}

void CommandBuffer::EnableShaderKeyword(const std::string& keyword) {
    commands_.push_back(Keyword{keyword, true});
}
void CommandBuffer::DisableShaderKeyword(const std::string& keyword) {
    commands_.push_back(Keyword{keyword, false});
}

/// Runs the commands of one buffer against a context.
class CommandRunner {
public:
    explicit CommandRunner(const CommandContext& context) : ctx_(context) {}

    /// The texture an identifier names now; `isWindow` tells the window apart from "none".
    RenderTexture* Resolve(const RenderTargetIdentifier& id, bool& isWindow) const {
        // Cleared first, so that only a null camera target reports the window.
        isWindow = false;
        switch (id.kind) {
            case RenderTargetIdentifier::Kind::CameraTarget:
                // A null camera target stands for the window. Callers must read both results: null
                // with isWindow set is the window, null without it means there is nothing to use.
                isWindow = ctx_.cameraTarget == nullptr;
                return ctx_.cameraTarget;
            case RenderTargetIdentifier::Kind::Texture:
                return id.texture.Get();
            case RenderTargetIdentifier::Kind::Temporary:
                return RenderTexturePool::FindTemporary(id.id);
            case RenderTargetIdentifier::Kind::None:
                return nullptr;
        }
        // Reached only if kind holds a value outside the enum.
        return nullptr;
    }

    void operator()(const CommandBuffer::SetTarget& c) {
        bool window = false;
        RenderTexture* t = Resolve(c.target, window);
        // An identifier that resolves to nothing leaves the previous target bound.
        if (!t && !window) return;
        // Bind demands somewhere to put the size, which is not needed here.
        int w, h;
        Blitter::Bind(t, ctx_.windowWidth, ctx_.windowHeight, w, h);
    }
    void operator()(const CommandBuffer::ClearTarget& c) {
        // Clears whatever is bound at this point, so the SetTarget meant for it has to come
        // earlier in the buffer.
        Graphics::Server().Clear(c.color, c.depth, c.value);
    }
    void operator()(const CommandBuffer::Scissor& c) {
        Graphics::Server().SetScissor(c.on, c.x, c.y, c.width, c.height);
        // Remembers the latest state for Finish.
        scissorOn_ = c.on;
    }
    /// Turns a scissor the buffer left on off, so later passes draw whole targets.
    void Finish() {
        if (scissorOn_) Graphics::Server().SetScissor(false, 0, 0, 0, 0);
    }
    void operator()(const CommandBuffer::DrawRendererCmd& c) {
        Renderer* r = c.renderer.Get();
        Material* m = c.material.Get();
        if (!r || !m) return;
        // Comes before the mesh and the matrix are read, so that both are taken from the prepared
        // renderer.
        r->PrepareForRender(nullptr);
        if (Mesh* mesh = r->RenderMesh())
            DrawSubmitter::Draw(*mesh, c.subMesh, *m, c.pass, r->RenderMatrix());
    }
    void operator()(const CommandBuffer::DrawMeshCmd& c) {
        // A mesh or material that is null at playback skips the draw.
        if (Mesh* mesh = c.mesh.Get(); mesh && c.material)
            DrawSubmitter::Draw(*mesh, c.subMesh, *c.material.Get(), c.pass, c.matrix);
    }
    void operator()(const CommandBuffer::BlitCmd& c) {
        bool srcWindow = false, dstWindow = false;
        RenderTexture* src = Resolve(c.source, srcWindow);
        RenderTexture* dst = Resolve(c.dest, dstWindow);
        // A null source covers both the window and an identifier that names nothing. A null
        // destination is accepted only when it is the window.
        if (!src || (!dst && !dstWindow)) return;  // the window cannot be sampled
        Material* m = c.material.Get();
        // Without a material the pass number is ignored.
        if (!m) {
            Blitter::Copy(*src, dst, ctx_.windowWidth, ctx_.windowHeight);
            return;
        }
        // The source is not null here, so the window as destination never takes this branch.
        if (src == dst) {
            // Reading and writing one texture in a draw is undefined: go through a copy.
            RenderTexture* copy = RenderTexturePool::Get({src->Width(), src->Height(), 0, src->FilterMode()});
            // The picture must be in the copy before the draw starts to overwrite the original.
            // The copy has the same size and filter, so the material samples it as it would the
            // source.
            Blitter::Copy(*src, copy, ctx_.windowWidth, ctx_.windowHeight);
            Blitter::Draw(*copy, dst, *m, c.pass, ctx_.windowWidth, ctx_.windowHeight);
            // Given back only after the draw that samples it has been submitted.
            RenderTexturePool::Release(copy);
            return;
        }
        Blitter::Draw(*src, dst, *m, c.pass, ctx_.windowWidth, ctx_.windowHeight);
    }
    void operator()(const CommandBuffer::GetTemp& c) { RenderTexturePool::GetTemporary(c.id, c.desc); }
    void operator()(const CommandBuffer::ReleaseTemp& c) { RenderTexturePool::ReleaseTemporary(c.id); }
    void operator()(const CommandBuffer::SetGlobalTex& c) {
        bool window = false;
        // The window has no texture to offer, so naming it here sets a null texture, just as an
        // identifier without a target does.
        ShaderGlobals::Set(c.id, ShaderValue::FromTexture(static_cast<Texture*>(Resolve(c.texture, window))));
    }
    void operator()(const CommandBuffer::SetGlobalValue& c) { ShaderGlobals::Set(c.id, c.value); }
    // Keywords, like global values and textures, stay set after the buffer ends, because Finish
    // resets only the scissor.
    void operator()(const CommandBuffer::Keyword& c) {
        c.on ? ShaderGlobals::EnableKeyword(c.name) : ShaderGlobals::DisableKeyword(c.name);
    }

private:
    // Held by reference, so the context must outlive the runner. Execute keeps its runner local,
    // which ensures that.
    const CommandContext& ctx_;
    bool scissorOn_ = false;
};

namespace {

// A temporary goes by the name of its id, since these ids share the numbering of shader
// properties. A texture is not told apart from others in the listing.
std::string TargetName(const RenderTargetIdentifier& id) {
    switch (id.kind) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            return "CameraTarget";
        case RenderTargetIdentifier::Kind::Texture:
            return "texture";
        case RenderTargetIdentifier::Kind::Temporary:
            return ShaderProperty::Name(id.id);
        case RenderTargetIdentifier::Kind::None:
            break;
    }
    return "none";
}

std::string Number(float v) {
    char text[32];
    // Six significant digits without trailing zeros: 0.5 prints as "0.5" and 1 as "1". The longest
    // results, such as "-1.17549e-38", fit easily.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

std::vector<std::string> CommandBuffer::Listing() const {
    std::vector<std::string> out;
    out.reserve(commands_.size());
    for (const Command& c : commands_) {
        // The lambda is compiled once per command type, and if constexpr drops the branches whose
        // fields that type lacks. A new command type without a branch of its own still compiles
        // but adds no line.
        std::visit(
            [&out](const auto& cmd) {
                using T = std::decay_t<decltype(cmd)>;
                if constexpr (std::is_same_v<T, SetTarget>) {
                    out.push_back("SetRenderTarget " + TargetName(cmd.target));
                } else if constexpr (std::is_same_v<T, ClearTarget>) {
                    // Clearing both gives "ClearRenderTarget depth color"; the colour value is not
                    // listed.
                    out.push_back(std::string("ClearRenderTarget") + (cmd.depth ? " depth" : "") +
                                  (cmd.color ? " color" : ""));
                } else if constexpr (std::is_same_v<T, DrawRendererCmd>) {
                    out.push_back("DrawRenderer pass " + std::to_string(cmd.pass));
                } else if constexpr (std::is_same_v<T, DrawMeshCmd>) {
                    out.push_back("DrawMesh pass " + std::to_string(cmd.pass));
                } else if constexpr (std::is_same_v<T, BlitCmd>) {
                    std::string line = "Blit " + TargetName(cmd.source) + " -> " + TargetName(cmd.dest);
                    // The pass is shown only with a material, as a plain copy does not use it.
                    if (cmd.material) line += " pass " + std::to_string(cmd.pass);
                    out.push_back(line);
                } else if constexpr (std::is_same_v<T, GetTemp>) {
                    // A 256 by 128 target without depth ends in "256x128 depth 0 Bilinear". Any
                    // filter other than Point is listed as Bilinear.
                    out.push_back("GetTemporaryRT " + ShaderProperty::Name(cmd.id) + " " +
                                  std::to_string(cmd.desc.width) + "x" + std::to_string(cmd.desc.height) +
                                  " depth " + std::to_string(cmd.desc.depthBufferBits) +
                                  (cmd.desc.filter == TextureFilter::Point ? " Point" : " Bilinear"));
                } else if constexpr (std::is_same_v<T, ReleaseTemp>) {
                    out.push_back("ReleaseTemporaryRT " + ShaderProperty::Name(cmd.id));
                } else if constexpr (std::is_same_v<T, SetGlobalTex>) {
                    out.push_back("SetGlobalTexture " + ShaderProperty::Name(cmd.id) + " " +
                                  TargetName(cmd.texture));
                } else if constexpr (std::is_same_v<T, SetGlobalValue>) {
                    std::string line = "SetGlobal ";
                    line += ShaderProperty::Name(cmd.id);
                    // A Vector prints four numbers; other types print only the first.
                    int n = cmd.value.type == ShaderValueType::Vector ? 4 : 1;
                    for (int i = 0; i < n; ++i) {
                        line += ' ';
                        line += Number(cmd.value.data[i]);
                    }
                    out.push_back(line);
                } else if constexpr (std::is_same_v<T, Keyword>) {
                    out.push_back((cmd.on ? "EnableShaderKeyword " : "DisableShaderKeyword ") + cmd.name);
                } else if constexpr (std::is_same_v<T, Scissor>) {
                    out.push_back(cmd.on ? "EnableScissorRect " + std::to_string(cmd.x) + " " +
                                               std::to_string(cmd.y) + " " + std::to_string(cmd.width) + " " +
                                               std::to_string(cmd.height)
                                         : std::string("DisableScissorRect"));
                }
            },
            c);
    }
    return out;
}

void CommandBuffer::Execute(const CommandContext& context) const {
    // One runner serves the whole buffer, so the scissor state carries over from command to
    // command up to Finish.
    CommandRunner runner(context);
    // std::visit picks the operator() for the stored type, so a new command type needs an overload
    // in CommandRunner before this compiles.
    for (const Command& c : commands_) std::visit(runner, c);
    runner.Finish();
}

}  // namespace engine
