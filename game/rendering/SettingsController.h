#pragma once
#include "engine/render/RenderPipelineAsset.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Watches the frame rate and, once, 3 seconds after the scene starts, lowers the pipeline's render scale
/// when the device is too slow. The lowered scale stays for the rest of the run.
class SettingsController : public engine::Component {
public:
    void Start() override;
    void Update() override;

    /// Smoothed frame duration in real seconds, and its inverse.
    float AverageFrameDuration() const { return _avg; }
    float FramesPerSecond() const { return _fps; }

    template <class V>
    void Describe(V& v) {
        v("_settings", _settings);
        v("_FPSMinValue", _FPSMinValue);
        v("_rendererScaleFixedValue", _rendererScaleFixedValue);
    }

private:
    void StartCheck();
    engine::Routine CheckRenderScale();

    engine::Ref<engine::RenderPipelineAsset> _settings;
    float _FPSMinValue = 30;                // frames per second
    float _rendererScaleFixedValue = 0.7f;  // render scale on a slow device
    float _avg = 0;                         // seconds
    float _fps = 0;
};
