/*
 * Copies the camera's picture to a temporary target, optionally makes a blurred version of it, and
 * draws the copy back over the source through one composite pass. The `Apply` methods turn the
 * settings snapshot into keywords and values on the material, while the blits are only recorded in
 * a command buffer that `Execute` submits at the end. Bloom and blur come first because they
 * choose `numberOfPasses`, which the recording of the blurred copy reads. `Setup` has to supply
 * the source before `Execute`, and `FrameCleanup` gives the temporary targets back afterwards.
 */
#include "game/rendering/PostProcessMoxPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "game/rendering/LutStrip.h"

using engine::CommandBuffer;
using engine::Material;
using engine::ShaderProperty;
using engine::TextureFilter;

namespace {

struct Names {
    int blurTex = ShaderProperty::ToId("_BlurTex");
    int maskTex = ShaderProperty::ToId("_MaskTex");
    int lutTex = ShaderProperty::ToId("_LutTex");
    int blurTemp = ShaderProperty::ToId("_BlurTemp");
    int blurTemp1 = ShaderProperty::ToId("_BlurTemp1");
    int tempCopy = ShaderProperty::ToId("_TempCopy");
    int bloomColor = ShaderProperty::ToId("_BloomColor");
    int bloomDiffuse = ShaderProperty::ToId("_BloomDiffuse");
    int bloomData = ShaderProperty::ToId("_BloomData");
    int blurAmount = ShaderProperty::ToId("_BlurAmount");
    int lutAmount = ShaderProperty::ToId("_LutAmount");
    int color = ShaderProperty::ToId("_Color");
    int contrast = ShaderProperty::ToId("_Contrast");
    int brightness = ShaderProperty::ToId("_Brightness");
    int saturation = ShaderProperty::ToId("_Saturation");
    int centralFactor = ShaderProperty::ToId("_CentralFactor");
    int sideFactor = ShaderProperty::ToId("_SideFactor");
    int offset = ShaderProperty::ToId("_Offset");
    int fishEye = ShaderProperty::ToId("_FishEye");
    int lensDistortion = ShaderProperty::ToId("_LensDistortion");
    int vignetteColor = ShaderProperty::ToId("_VignetteColor");
    int vignetteAmount = ShaderProperty::ToId("_VignetteAmount");
    int vignetteSoftness = ShaderProperty::ToId("_VignetteSoftness");
};

// The ids are looked up on the first call, which comes from the constructor of the first pass, and
// shared by all later passes.
const Names& Ids() {
    static const Names names;
    return names;
}

// Indices of the passes in the blit material's shader; they must follow the order in which the
// shader lists them.
constexpr int BlurStepPass = 0;
constexpr int CompositePass = 1;

/// Passes for an amount of 0..1 (a quarter per pass, at least one).
int PassesFor(float amount) {
    // An amount of 0.6 gives ceil(2.4) = 3 and 0 still gives 1. Amounts within 0..1 therefore stay
    // within 1..4, the cases `RecordBlurredCopy` handles.
    return std::max(static_cast<int>(std::ceil(amount * 4)), 1);
}

/// The spread of the last pass: the fraction of a pass beyond the whole ones, mapped to 0.5..1.
float SpreadFor(float amount, int passes) {
    float d = amount * 4;
    // For 0.6 and three passes, d is 2.4, the fraction 0.4 and the result 0.7. Subtracting 0.001
    // makes a whole number count as a full last pass: 0.5 gives d = 2 and a spread of 1, where a
    // plain floor would drop it to 0.5. A single pass skips this and uses four times the amount,
    // so 0.2 gives 0.8.
    if (passes >= 2) d = (d - std::floor(d - 0.001f)) * 0.5f + 0.5f;
    return d;
}

// Alpha is scaled along with the colour channels.
engine::Color Scaled(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

}  // namespace

// `values` takes only the `PostProcessMoxValues` part of the settings; the event, material and
// mask are picked out separately. Later edits to the settings do not reach this pass, so a new one
// has to be built. Without a mask a white texture stands in.
PostProcessMoxPass::PostProcessMoxPass(const PostProcessMoxSettings& settings, std::string tag)
    : material(settings.blitMaterial),
      blurTemp(Ids().blurTemp),
      blurTemp1(Ids().blurTemp1),
      blurTex(Ids().blurTex),
      tempCopy(Ids().tempCopy),
      tag(std::move(tag)),
      values(settings),
      blurMask(settings.BlurMask ? settings.BlurMask.Get() : &engine::Texture2D::White()) {
    renderPassEvent = settings.Event;
}

PostProcessMoxPass::~PostProcessMoxPass() = default;

void PostProcessMoxPass::Execute(engine::ScriptableRenderContext& context,
                                 engine::RenderingData& renderingData) {
    // In the game only the main camera is graded: other cameras (the collection's item pictures) keep
    // their own clear colour and alpha.
    const engine::Camera* camera = renderingData.cameraData.camera;
    static const int mainCamera = engine::SceneObject::TagId("MainCamera");
    // This leaves before a command buffer or temporary target is taken, so there is nothing to
    // give back. A missing camera, or no current application, lets the effect run.
    if (camera && !camera->GetSceneObject().CompareTag(mainCamera) && engine::Application::Current()) return;
    CommandBuffer* cmd = engine::CommandBufferPool::Get(tag);
    engine::RenderTextureDescriptor description = renderingData.cameraData.cameraTargetDescriptor;
    // The copy is only read as a colour picture, so it needs no depth buffer.
    description.depthBufferBits = 0;
    cmd->GetTemporaryRT(tempCopy.id, description, TextureFilter::Bilinear);
    cmd->Blit(source, tempCopy);
    if (Material* m = material.Get()) {
        ApplyBloomAndBlur(*m);
        // At amount zero the sharp copy is bound as the blurred texture. Without this branch
        // `PassesFor` would still ask for one blur pass. Bloom, if on as well, then also gets the
        // sharp copy.
        if (values.Blur && values.BlurAmount <= 0)
            cmd->SetGlobalTexture(blurTex.id, tempCopy);
        else if (values.Blur || values.Bloom)
            RecordBlurredCopy(*cmd);
        ApplyLut(*m);
        ApplyFiltering(*m);
        ApplyAberration(*m);
        ApplyDistortionAndVignette(*m);
    }
    // The source cannot be read and written in one blit, which is why the composite reads from the
    // copy.
    cmd->Blit(tempCopy, source, material.Get(), CompositePass);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

// Both keywords are cleared first, so whatever an earlier frame or pass left on the material does
// not survive.
void PostProcessMoxPass::ApplyBloomAndBlur(Material& m) {
    m.DisableKeyword("BLUR");
    m.DisableKeyword("BLOOM");
    if (values.Bloom) {
        m.EnableKeyword("BLOOM");
        m.SetColor(Ids().bloomColor, Scaled(values.BloomColor, values.BloomAmount));
        // The bloom spread is worked out from bloom's own pass count, before blur may replace that
        // count below.
        numberOfPasses = PassesFor(values.BloomDiffuse);
        m.SetFloat(Ids().bloomDiffuse, SpreadFor(values.BloomDiffuse, numberOfPasses));
        // With threshold 0.8 and softness 0.5 the knee is 0.4 and the vector is about (0.8, 0.4,
        // 0.8, 0.625). The small constant keeps the division finite when threshold or softness is
        // zero.
        knee = values.BloomThreshold * values.BloomSoftness;
        m.SetVector(Ids().bloomData, {values.BloomThreshold, values.BloomThreshold - knee, 2 * knee,
                                      1 / (4 * knee + 0.00001f)});
    }
    if (values.Blur) {
        m.EnableKeyword("BLUR");
        // The blur amount decides the passes when bloom is on as well.
        numberOfPasses = PassesFor(values.BlurAmount);
        m.SetFloat(Ids().blurAmount, SpreadFor(values.BlurAmount, numberOfPasses));
        // The mask cannot change during the life of the pass, so it is set once; a rebuilt pass
        // starts with `maskSet` false and sets it again.
        if (!maskSet) {
            m.SetTexture(Ids().maskTex, blurMask.Get());
            maskSet = true;
        }
    }
}

// Steps down through smaller targets and back up, always finishing in `blurTex`. Two passes go
// through a quarter-size target and end at half size; four passes need five draws, from a quarter
// through an eighth to a sixteenth and back. Integer division drops fractions, so at 1920 x 1080
// the smallest target is 120 x 67.
void PostProcessMoxPass::RecordBlurredCopy(CommandBuffer& cmd) {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    auto target = [&](const engine::RenderTargetIdentifier& id, int divisor) {
        cmd.GetTemporaryRT(id.id, w / divisor, h / divisor, 0, TextureFilter::Bilinear);
    };
    auto draw = [&](const engine::RenderTargetIdentifier& from, const engine::RenderTargetIdentifier& to) {
        cmd.Blit(from, to, material.Get(), BlurStepPass);
    };
    switch (numberOfPasses) {
        case 1:
            target(blurTex, 2);
            draw(tempCopy, blurTex);
            break;
        case 2:
            target(blurTex, 2);
            target(blurTemp, 4);
            draw(tempCopy, blurTemp);
            draw(blurTemp, blurTex);
            break;
        case 3:
            target(blurTex, 4);
            target(blurTemp, 8);
            draw(tempCopy, blurTex);
            draw(blurTex, blurTemp);
            draw(blurTemp, blurTex);
            break;
        case 4:
            target(blurTex, 4);
            target(blurTemp, 8);
            target(blurTemp1, 16);
            draw(tempCopy, blurTex);
            draw(blurTex, blurTemp);
            draw(blurTemp, blurTemp1);
            draw(blurTemp1, blurTemp);
            draw(blurTemp, blurTex);
            break;
        default:
            break;
    }
    cmd.SetGlobalTexture(blurTex.id, blurTex);
}

void PostProcessMoxPass::ApplyLut(Material& m) {
    if (!values.LUT) {
        m.DisableKeyword("LUT");
        return;
    }
    // Compares the texture object, not its pixels. `previous` is updated before converting, so a
    // strip that fails is not tried again, nor its warning repeated, on every frame of this pass.
    if (values.SourceLut.Get() != previous.Get()) {
        previous = values.SourceLut;
        ConvertLut();
    }
    // Without a table (none given, or a strip that could not be converted) the grade stays off rather
    // than grading through an empty texture.
    m.SetKeyword("LUT", converted3D != nullptr);
    m.SetFloat(Ids().lutAmount, values.LutAmount);
    m.SetTexture(Ids().lutTex, converted3D.get());
}

void PostProcessMoxPass::ConvertLut() {
    // The old table goes first, so every early return below leaves none and the caller switches
    // the keyword off.
    converted3D.reset();
    auto* strip = dynamic_cast<engine::Texture2D*>(previous.Get());
    if (!strip) {
        // No texture at all is a normal case and stays silent; only a texture of another kind is
        // reported.
        if (previous)
            engine::Log::Warning("[PostProcessMox] The lookup table must be a picture kept in memory");
        return;
    }
    auto volume = LutStrip::ToVolume(strip->GetPixels32(), strip->Width(), strip->Height());
    if (!volume) {
        engine::Log::Warning("[PostProcessMox] The lookup table " + strip->ContentPath() + " is " +
                             std::to_string(strip->Width()) + " x " + std::to_string(strip->Height()) +
                             " pixels, not 256 x 16; the grade is off");
        return;
    }
    converted3D = std::make_unique<engine::Texture3D>(LutStrip::Size, LutStrip::Size, LutStrip::Size);
    // Clamping keeps colours at the ends of the table from blending with entries at the opposite
    // end.
    converted3D->SetWrapMode(engine::TextureWrap::Clamp);
    converted3D->SetFilterMode(TextureFilter::Bilinear);
    converted3D->SetPixels32(std::move(*volume));
    converted3D->Apply();
}

void PostProcessMoxPass::ApplyFiltering(Material& m) const {
    if (!values.ImageFiltering) {
        m.DisableKeyword("FILTER");
        m.DisableKeyword("SHARPEN");
        return;
    }
    m.EnableKeyword("FILTER");
    // Exposure works in powers of two and gamma is subtracted from the factor: 1 and 0.5 give 2 -
    // 0.5 = 1.5, while zeros give 1 and leave the colour as set.
    m.SetColor(Ids().color, Scaled(values.Color, std::pow(2.0f, values.Exposure) - values.Gamma));
    m.SetFloat(Ids().contrast, values.Contrast + 1);
    // Contrast also lowers the brightness term: brightness 0.4 with contrast 0.2 gives 0.2 - 0.2 =
    // 0.
    m.SetFloat(Ids().brightness, values.Brightness * 0.5f - values.Contrast);
    m.SetFloat(Ids().saturation, values.Saturation + 1);
    if (values.Sharpness > 0) {
        m.EnableKeyword("SHARPEN");
        // The central factor less four side factors is 1 at any sharpness: 0.5 gives 2.6 and 0.4,
        // and 2.6 - 1.6 = 1.
        m.SetFloat(Ids().centralFactor, values.Sharpness * 3.2f + 1);
        m.SetFloat(Ids().sideFactor, values.Sharpness * 0.8f);
    } else {
        m.DisableKeyword("SHARPEN");
    }
}

void PostProcessMoxPass::ApplyAberration(Material& m) {
    if (!values.ChromaticAberration) {
        m.DisableKeyword("CHROMA");
        return;
    }
    m.EnableKeyword("CHROMA");
    if (values.GlitchAmount > 0) {
        t = static_cast<float>(engine::Time::RealtimeSinceStartup());
        // The product of four sines at different speeds runs from 0 to at most 2 * 0.75^3, about
        // 0.84. Cubing it below flattens the low values and leaves irregular spikes: 0.5 adds 25
        // to the offset at full glitch, 0.84 about 120.
        a = (1 + std::sin(t * 6)) * (0.5f + 0.25f * std::sin(t * 16)) * (0.5f + 0.25f * std::sin(t * 19)) *
            (0.5f + 0.25f * std::sin(t * 27));
        m.SetFloat(Ids().offset, values.Offset * 10 + values.GlitchAmount * a * a * a * 200);
    } else {
        m.SetFloat(Ids().offset, values.Offset * 10);
    }
    m.SetFloat(Ids().fishEye, values.FishEyeDistortion * 0.1f);
}

void PostProcessMoxPass::ApplyDistortionAndVignette(Material& m) const {
    if (values.Distortion) {
        m.SetFloat(Ids().lensDistortion, -values.LensDistortion);
        m.EnableKeyword("DISTORTION");
    } else {
        m.DisableKeyword("DISTORTION");
    }
    if (values.Vignette) {
        m.SetColor(Ids().vignetteColor, values.VignetteColor);
        m.SetFloat(Ids().vignetteAmount, 1 - values.VignetteAmount);
        // Amount 0.3 and softness 0.2 give 0.7 and 0.5, so the two values lie exactly the softness
        // apart.
        m.SetFloat(Ids().vignetteSoftness, 1 - values.VignetteSoftness - values.VignetteAmount);
    } else {
        // Vignette has no keyword here, so switching it off means writing neutral values, or the
        // last ones would stay on the material. They equal what amount 0 and softness 0.001 give.
        m.SetFloat(Ids().vignetteAmount, 1);
        m.SetFloat(Ids().vignetteSoftness, 0.999f);
    }
}

// Covers every target a frame may have requested; `blurTemp1`, for one, is used only with four
// passes.
void PostProcessMoxPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(tempCopy.id);
    cmd.ReleaseTemporaryRT(blurTemp.id);
    cmd.ReleaseTemporaryRT(blurTemp1.id);
    cmd.ReleaseTemporaryRT(blurTex.id);
}
