#pragma once
#include <memory>

#include "engine/render/ScriptableRendererFeature.h"
#include "engine/scene/Ref.h"
#include "game/rendering/PostProcessMoxPass.h"
#include "game/rendering/PostProcessMoxSettings.h"

/// The second post-processing feature: blur with a mask, bloom, lookup-table grade, filtering, aberration
/// with glitch, lens distortion and vignette, from settings in the pipeline's data. `Create` rebuilds the
/// pass from the current settings (the live editor does it every frame).
class PostProcessMox : public engine::ScriptableRendererFeature {
public:
    using PostProcessSettings = PostProcessMoxSettings;

    PostProcessMox();
    ~PostProcessMox() override;

    /// The first feature that queued its pass (none once it is destroyed, so the next one takes over).
    static PostProcessMox* Instance() { return instance.Get(); }

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;

    PostProcessMoxPass* Pass() const { return pass.get(); }

    PostProcessSettings settings;

    template <class V>
    void Describe(V& v) {
        v("settings", settings);
    }

private:
    static inline engine::Ref<PostProcessMox> instance;
    std::unique_ptr<PostProcessMoxPass> pass;
};
