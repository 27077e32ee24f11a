#pragma once
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Camera;
class ScriptableRenderContext;

/// When a pass runs inside a camera's rendering.
enum class RenderPassEvent {
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::RenderPassEvent,
                 {{"BeforeRenderingOpaques", engine::RenderPassEvent::BeforeRenderingOpaques},
                  {"AfterRenderingOpaques", engine::RenderPassEvent::AfterRenderingOpaques},
                  {"BeforeRenderingTransparents", engine::RenderPassEvent::BeforeRenderingTransparents},
                  {"AfterRenderingTransparents", engine::RenderPassEvent::AfterRenderingTransparents},
                  {"BeforeRenderingPostProcessing", engine::RenderPassEvent::BeforeRenderingPostProcessing},
                  {"AfterRenderingPostProcessing", engine::RenderPassEvent::AfterRenderingPostProcessing},
                  {"AfterRendering", engine::RenderPassEvent::AfterRendering}});

namespace engine {

/// What a pass learns about the camera being rendered.
struct CameraData {
    Camera* camera = nullptr;
    /// Size and kind of the camera's colour target (after the render scale).
    RenderTextureDescriptor cameraTargetDescriptor;
    float renderScale = 1;
};

struct RenderingData {
    CameraData cameraData;
};

/// A unit of custom GPU work queued by a renderer feature for one camera and frame.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    /// Before Execute; may allocate temporaries on `cmd`.
    virtual void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
        (void)cmd;
        (void)cameraTextureDescriptor;
    }
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    /// After the camera is done; release what Execute kept.
    virtual void FrameCleanup(CommandBuffer& cmd) { (void)cmd; }
};

}  // namespace engine
