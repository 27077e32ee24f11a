/*
 * Owns the post-processing settings and the pass that uses them, and queues that pass on the
 * renderer. Create builds the pass and loads the settings into the material; AddRenderPasses then
 * gives it the current colour target each time.
 */
#include "game/rendering/MobilePostprocessingRendererFeature.h"

#include "engine/core/Log.h"

MobilePostprocessingRendererFeature::MobilePostprocessingRendererFeature()
    : renderPassEvent(engine::RenderPassEvent::AfterRenderingTransparents) {
    // The feature constructed or created last is the one `instance` refers to.
    instance = this;
}

MobilePostprocessingRendererFeature::~MobilePostprocessingRendererFeature() = default;

void MobilePostprocessingRendererFeature::Create() {
    instance = this;
    // The pass keeps the address of `settings`, so it sees later edits but must not outlive this
    // feature.
    renderPass = std::make_unique<MobilePostprocessingRenderPass>(postprocessMaterial.Get(), &settings);
    renderPass->renderPassEvent = renderPassEvent;
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                                          engine::RenderingData&) {
    if (!postprocessMaterial) {
        engine::Log::Error("Missing postprocess material");
        return;
    }
    // Built on demand, after the material check, so the pass gets an existing material.
    if (!renderPass) Create();
    renderPass->Setup(renderer.CameraColorTarget(), renderer.CameraColorTarget());
    // The renderer gets a plain pointer; ownership stays here.
    renderer.EnqueuePass(renderPass.get());
}

void MobilePostprocessingRendererFeature::ReloadMaterialProperties() {
    engine::Material* material = postprocessMaterial.Get();
    settings.blurSettings.SetPropertiesToMaterial(material);
    settings.chromaticAbberationSettings.SetPropertiesToMaterial(material);
    settings.bloomSettings.SetPropertiesToMaterial(material);
    settings.adjustmentsSettings.SetPropertiesToMaterial(material);
    settings.vignetteSettings.SetPropertiesToMaterial(material);
    settings.grainSettings.SetPropertiesToMaterial(material);
    settings.outlineSettings.SetPropertiesToMaterial(material);
}

void MobilePostprocessingRendererFeature::SetNewPostprocessingValues(const MobilePostprocessingSettings&) {
    // The argument only asks for a reload: the pass goes on sharing the feature's own settings.
    if (renderPass) renderPass->SetSettings(&settings);
    ReloadMaterialProperties();
}
