#include "game/rendering/PostProcessMox.h"

PostProcessMox::PostProcessMox() = default;
PostProcessMox::~PostProcessMox() = default;

void PostProcessMox::Create() {
    // The pass being replaced takes its converted lookup table with it.
    pass = std::make_unique<PostProcessMoxPass>(settings, Name().empty() ? "PostProcessMox" : Name());
}

void PostProcessMox::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) {
    if (!instance) instance = this;
    if (!pass) Create();
    pass->Setup(renderer.CameraColorTarget());
    renderer.EnqueuePass(pass.get());
}
