#pragma once
#include "engine/render/RenderTexture.h"
#include "engine/scene/Ref.h"

namespace engine {

/// Names a render target inside a command buffer: the current camera's colour target, a render texture,
/// or a temporary target by property id (made with GetTemporaryRT).
struct RenderTargetIdentifier {
    enum class Kind { None, CameraTarget, Texture, Temporary };
    Kind kind = Kind::None;
    Ref<RenderTexture> texture;
    int id = 0;

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(RenderTexture* t) : kind(Kind::Texture), texture(t) {}
    RenderTargetIdentifier(RenderTexture& t) : kind(Kind::Texture), texture(&t) {}
    /// A temporary target by property id.
    RenderTargetIdentifier(int temporaryId) : kind(Kind::Temporary), id(temporaryId) {}
    static RenderTargetIdentifier CameraTarget() {
        RenderTargetIdentifier r;
        r.kind = Kind::CameraTarget;
        return r;
    }
    bool operator==(const RenderTargetIdentifier& o) const {
        return kind == o.kind && id == o.id && texture == o.texture;
    }
};

}  // namespace engine
