/*
 * Holds one settings object per effect by value, so copying this class copies every effect's
 * values with it. `Describe` hands each one to a visitor under a fixed name.
 */
#pragma once
#include "game/rendering/PostprocessSettings.h"

/// The seven effects of the mobile post-processing chain, shared by the feature and its pass.
class MobilePostprocessingSettings {
public:
    ChromaticAberrationSettings chromaticAbberationSettings;
    ScreenDepthOutlineSettings outlineSettings;
    BlurSettings blurSettings;
    BloomSettings bloomSettings;
    ColorAdjustmentSettings adjustmentsSettings;
    GrainSettings grainSettings;
    VignetteSettings vignetteSettings;

    template <class V>
    void Describe(V& v) {
        // The string, not the field, is the name the visitor receives, so renaming the field alone
        // leaves it unchanged.
        v("chromaticAbberationSettings", chromaticAbberationSettings);
        v("outlineSettings", outlineSettings);
        v("blurSettings", blurSettings);
        v("bloomSettings", bloomSettings);
        v("adjustmentsSettings", adjustmentsSettings);
        v("grainSettings", grainSettings);
        v("vignetteSettings", vignetteSettings);
    }
};
