#pragma once
#include <vector>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/scene/Asset.h"

namespace engine {

class ScriptableRendererFeature;

/// Collects the passes features add for one camera.
class ScriptableRenderer {
public:
    void EnqueuePass(ScriptableRenderPass* pass) {
        if (pass) passes_.push_back(pass);
    }
    /// The camera's colour target, as passes name it in their command buffers.
    RenderTargetIdentifier CameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    const std::vector<ScriptableRenderPass*>& Passes() const { return passes_; }
    void Clear() { passes_.clear(); }

private:
    std::vector<ScriptableRenderPass*> passes_;
};

/// A pipeline extension listed in the pipeline asset: made once (Create), asked every camera and frame
/// to queue its passes.
class ScriptableRendererFeature : public Asset {
public:
    bool isActive = true;

    /// Builds the feature's passes; the pipeline calls it once before first use.
    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;

    bool IsCreated() const { return created_; }
    void EnsureCreated() {
        if (!created_) {
            created_ = true;
            Create();
        }
    }

private:
    bool created_ = false;
};

}  // namespace engine
