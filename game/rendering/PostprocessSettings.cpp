/*
 * Pushes each mobile effect's settings to the shaders: the on/off state goes to a keyword on the
 * given material, the numbers and colours to shader globals. An effect that counts as off returns
 * after clearing its keyword, so its globals keep their last values. Globals are written even
 * without a material, because only the keyword needs one. Each property id is looked up once, on
 * the first call of its method.
 */
#include "game/rendering/PostprocessSettings.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderGlobals.h"

using engine::ShaderGlobals;
using engine::ShaderProperty;
using engine::ShaderValue;

namespace {

void SetGlobal(int id, float value) {
    ShaderGlobals::Set(id, ShaderValue::Float(value));
}

void SetGlobal(int id, const engine::Color& value) {
    ShaderGlobals::Set(id, ShaderValue::FromColor(value));
}

}  // namespace

// Reached only by an effect without its own override; it logs an error and leaves the keyword and
// globals untouched.
void PostprocessSettings::SetPropertiesToMaterial(engine::Material*) {
    engine::Log::Error("Postprocess settings of keyword" + shader_keyword +
                       " are not have implemented body of SetPropertiesToMaterial function");
}

void PostprocessSettings::SetKeyword(engine::Material* material, bool on) const {
    if (material) material->SetKeyword(shader_keyword, on);
}

// `quality` is not pushed here, so changing it alone alters neither the keyword nor a global.
void BloomSettings::SetPropertiesToMaterial(engine::Material* material) {
    static const int intensityId = ShaderProperty::ToId("_BloomIntensity");
    static const int thresholdId = ShaderProperty::ToId("_BloomThreshold");
    static const int offsetId = ShaderProperty::ToId("_BloomOffset");
    SetKeyword(material, enabled);
    if (!enabled) return;
    SetGlobal(intensityId, intensity);
    SetGlobal(thresholdId, threshold);
    SetGlobal(offsetId, offset);
}

// Blur has no keyword, so the material is ignored, and `iterations` and `downsample` are not
// pushed either.
void BlurSettings::SetPropertiesToMaterial(engine::Material*) {
    static const int offsetId = ShaderProperty::ToId("_BlurOffset");
    // With exactly one iteration the offset already in effect is kept.
    if (enabled && iterations != 1) SetGlobal(offsetId, offset);
}

void ChromaticAberrationSettings::SetPropertiesToMaterial(engine::Material* material) {
    static const int offsetId = ShaderProperty::ToId("_AberrationOffset");
    // A zero offset counts as off, which spares the composite an effect that would shift nothing.
    const bool on = enabled && offset > 0;
    SetKeyword(material, on);
    // Scales the 0..1 setting down to at most 0.005; 0.4 becomes 0.002.
    if (on) SetGlobal(offsetId, offset * 0.005f);
}

void ColorAdjustmentSettings::SetPropertiesToMaterial(engine::Material* material) {
    static const int contrastId = ShaderProperty::ToId("_Contrast");
    static const int brightnessId = ShaderProperty::ToId("_Brightness");
    static const int saturationId = ShaderProperty::ToId("_Saturation");
    // `enabled` alone decides here, since zero is a meaningful value for these settings and
    // brightness even starts at it.
    SetKeyword(material, enabled);
    if (!enabled) return;
    SetGlobal(contrastId, contrast);
    SetGlobal(brightnessId, brightness);
    SetGlobal(saturationId, saturation);
}

void GrainSettings::SetPropertiesToMaterial(engine::Material* material) {
    static const int intensityId = ShaderProperty::ToId("_GrainIntensity");
    static const int colorId = ShaderProperty::ToId("_GrainColor");
    const bool on = enabled && intensity > 0;
    SetKeyword(material, on);
    if (!on) return;
    SetGlobal(intensityId, intensity);
    SetGlobal(colorId, color);
}

void VignetteSettings::SetPropertiesToMaterial(engine::Material* material) {
    static const int radiusId = ShaderProperty::ToId("_VignetteRadius");
    static const int intensityId = ShaderProperty::ToId("_VignetteIntensity");
    static const int colorId = ShaderProperty::ToId("_VignetteColor");
    // Only the intensity can switch the effect off; a radius of zero is still passed on.
    const bool on = enabled && intensity > 0;
    SetKeyword(material, on);
    if (!on) return;
    // The composite adds the radius to the distance from the centre, hence the sign.
    SetGlobal(radiusId, -radius);
    SetGlobal(intensityId, intensity);
    SetGlobal(colorId, color);
}

void ScreenDepthOutlineSettings::SetPropertiesToMaterial(engine::Material* material) {
    static const int offsetId = ShaderProperty::ToId("_ScreenOutlineOffset");
    static const int thresholdId = ShaderProperty::ToId("_ScreenOutlineThreshold");
    static const int colorId = ShaderProperty::ToId("_ScreenOutlineColor");
    const bool on = enabled && offset > 0;
    SetKeyword(material, on);
    if (!on) return;
    // The offset is stored as a positive setting but sent negated, so 0.01 arrives as -0.01; the
    // threshold goes out unchanged.
    SetGlobal(offsetId, -offset);
    SetGlobal(thresholdId, threshold);
    SetGlobal(colorId, color);
}
