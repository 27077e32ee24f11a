// How each effect of the mobile chain switches its keyword on the material and which shader globals it
// writes, row by row, including the cases that leave the keyword off although the effect is enabled.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderGlobals.h"
#include "game/rendering/MobilePostprocessingSettings.h"

using engine::ShaderGlobals;
using engine::ShaderProperty;
using engine::ShaderValue;

namespace {

// No row writes 99, so a global that still reads 99 was not written.
constexpr float Untouched = 99;  // every global starts at this before a case runs

/// One row: an effect set up one way, the keyword state it must leave, and each global it must write
/// (a vector of four for colours) or leave at `Untouched`.
struct Case {
    // Shown as the trace of a failure, since all rows run inside one test.
    const char* name;
    // Changes the settings it is given and returns the effect to apply. The reference points into
    // those settings, so they must outlive its use.
    std::function<PostprocessSettings&(MobilePostprocessingSettings&)> configure;
    const char* keyword;  // nullptr: the effect has no keyword
    // Not looked at when `keyword` is null.
    bool keywordOn;
    // A global that is not listed is still checked and must read `Untouched`, so a row also fails
    // when its effect writes a value belonging to another one. The number of elements counts too:
    // one for a float, four for a vector.
    std::map<std::string, std::vector<float>> globals;
};

// This list drives both the reset before a row and the check after it. A global missing here is
// neither reset nor checked, so a new one must be added even if a row already names it.
const char* const AllGlobals[] = {"_BloomIntensity",    "_BloomThreshold",      "_BloomOffset",
                                  "_BlurOffset",        "_AberrationOffset",    "_Contrast",
                                  "_Brightness",        "_Saturation",          "_GrainIntensity",
                                  "_GrainColor",        "_VignetteRadius",      "_VignetteIntensity",
                                  "_VignetteColor",     "_ScreenOutlineOffset", "_ScreenOutlineThreshold",
                                  "_ScreenOutlineColor"};

// One element, because the reset stores a float. A vector written over it would have four and fail
// on the size.
const std::vector<float> Same{Untouched};

std::vector<Case> Cases() {
    // Leaving these names out would give the same check. Listing them shows which writes the row
    // is meant to rule out.
    auto untouched = [](std::initializer_list<const char*> names) {
        std::map<std::string, std::vector<float>> m;
        for (const char* n : names) m[n] = Same;
        return m;
    };
    return {
        {"bloom on",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             // Three different values, so that two globals swapped by mistake would be noticed.
             s.bloomSettings.enabled = true;
             s.bloomSettings.intensity = 2.5f;
             s.bloomSettings.threshold = 0.6f;
             s.bloomSettings.offset = 1.5f;
             return s.bloomSettings;
         },
         "USE_BLOOM",
         true,
         {{"_BloomIntensity", {2.5f}}, {"_BloomThreshold", {0.6f}}, {"_BloomOffset", {1.5f}}}},
        {"bloom off", [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.bloomSettings; },
         "USE_BLOOM", false, untouched({"_BloomIntensity", "_BloomThreshold", "_BloomOffset"})},
        {"aberration on",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.chromaticAbberationSettings.enabled = true;
             // The offset is scaled by 0.005 on its way to the shader: 0.4 becomes 0.002.
             s.chromaticAbberationSettings.offset = 0.4f;
             return s.chromaticAbberationSettings;
         },
         "USE_ABERRATION",
         true,
         {{"_AberrationOffset", {0.4f * 0.005f}}}},
        {"aberration enabled, offset 0",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.chromaticAbberationSettings.enabled = true;
             // An offset of 0 counts as disabled: the keyword goes off and the global keeps its
             // earlier value instead of receiving 0.
             s.chromaticAbberationSettings.offset = 0;
             return s.chromaticAbberationSettings;
         },
         "USE_ABERRATION", false, untouched({"_AberrationOffset"})},
        {"aberration disabled",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             return s.chromaticAbberationSettings;
         },
         "USE_ABERRATION", false, untouched({"_AberrationOffset"})},
        {"adjustments on",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.adjustmentsSettings.enabled = true;
             s.adjustmentsSettings.contrast = 1.1f;
             // Brightness may be negative and is written as it stands, without clamping.
             s.adjustmentsSettings.brightness = -0.2f;
             s.adjustmentsSettings.saturation = 0.5f;
             return s.adjustmentsSettings;
         },
         "USE_ADJUSTMENTS",
         true,
         {{"_Contrast", {1.1f}}, {"_Brightness", {-0.2f}}, {"_Saturation", {0.5f}}}},
        {"adjustments off",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.adjustmentsSettings; },
         "USE_ADJUSTMENTS", false, untouched({"_Contrast", "_Brightness", "_Saturation"})},
        {"grain on",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.grainSettings.enabled = true;
             s.grainSettings.intensity = 0.3f;
             // A colour arrives as one vector, so the expected entry has four elements, alpha
             // included.
             s.grainSettings.color = {0.1f, 0.2f, 0.3f, 1};
             return s.grainSettings;
         },
         "USE_GRAIN",
         true,
         {{"_GrainIntensity", {0.3f}}, {"_GrainColor", {0.1f, 0.2f, 0.3f, 1}}}},
        {"grain enabled, intensity 0",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.grainSettings.enabled = true;
             // For the grain, intensity is the value that turns the effect off at 0. The colour is
             // then not written either.
             s.grainSettings.intensity = 0;
             return s.grainSettings;
         },
         "USE_GRAIN", false, untouched({"_GrainIntensity", "_GrainColor"})},
        {"vignette on: the radius is written negated",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.vignetteSettings.enabled = true;
             s.vignetteSettings.intensity = 0.7f;
             // The sign changes on the way: a radius of 0.3 is written as -0.3, while intensity
             // and colour go through unchanged.
             s.vignetteSettings.radius = 0.3f;
             s.vignetteSettings.color = {0.5f, 0, 0, 1};
             return s.vignetteSettings;
         },
         "USE_VIGNETTE",
         true,
         {{"_VignetteRadius", {-0.3f}}, {"_VignetteIntensity", {0.7f}}, {"_VignetteColor", {0.5f, 0, 0, 1}}}},
        {"vignette enabled, intensity 0",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.vignetteSettings.enabled = true;
             // Radius and colour depend on the intensity as well, so none of the three globals may
             // change.
             s.vignetteSettings.intensity = 0;
             return s.vignetteSettings;
         },
         "USE_VIGNETTE", false, untouched({"_VignetteRadius", "_VignetteIntensity", "_VignetteColor"})},
        {"outline on: the offset is written negated",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.outlineSettings.enabled = true;
             // Only the offset changes sign, 0.02 to -0.02. The threshold is written as set.
             s.outlineSettings.offset = 0.02f;
             s.outlineSettings.threshold = 0.005f;
             s.outlineSettings.color = {0, 0, 1, 1};
             return s.outlineSettings;
         },
         "USE_SCREEN_OUTLINE",
         true,
         {{"_ScreenOutlineOffset", {-0.02f}},
          {"_ScreenOutlineThreshold", {0.005f}},
          {"_ScreenOutlineColor", {0, 0, 1, 1}}}},
        {"outline enabled, offset 0",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.outlineSettings.enabled = true;
             // The outline is switched off by its offset, as the aberration is, and not by its
             // threshold.
             s.outlineSettings.offset = 0;
             return s.outlineSettings;
         },
         "USE_SCREEN_OUTLINE", false,
         untouched({"_ScreenOutlineOffset", "_ScreenOutlineThreshold", "_ScreenOutlineColor"})},
        {"blur, three iterations",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             // The blur has no keyword of its own to check. Its draws are recorded by the render
             // pass, and all it leaves here is the offset.
             s.blurSettings.enabled = true;
             s.blurSettings.iterations = 3;
             s.blurSettings.offset = 2.5f;
             return s.blurSettings;
         },
         nullptr,
         false,
         {{"_BlurOffset", {2.5f}}}},
        {"blur, zero iterations still writes",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.blurSettings.enabled = true;
             // No draw is recorded for zero iterations, yet the offset is still written, so the
             // iteration count does not act as an off switch here.
             s.blurSettings.iterations = 0;
             s.blurSettings.offset = 0.5f;
             return s.blurSettings;
         },
         nullptr,
         false,
         {{"_BlurOffset", {0.5f}}}},
        {"blur, exactly one iteration keeps the old value",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             s.blurSettings.enabled = true;
             // One is the single count among those tried (0, 1 and 3) that leaves the global
             // alone. It is also the default, so a blur that is merely enabled does not write its
             // offset.
             s.blurSettings.iterations = 1;
             s.blurSettings.offset = 3;
             return s.blurSettings;
         },
         nullptr, false, untouched({"_BlurOffset"})},
        {"blur disabled",
         [](MobilePostprocessingSettings& s) -> PostprocessSettings& {
             // The count is raised to 3 on purpose. At the default of 1 the offset would stay
             // untouched anyway, and the row would not show that the disabled flag is what stops
             // the write.
             s.blurSettings.iterations = 3;
             return s.blurSettings;
         },
         nullptr, false, untouched({"_BlurOffset"})},
    };
}

// Returns the stored value in the same form as the table: four elements for a vector and one for
// anything else.
std::vector<float> GlobalValue(const std::string& name) {
    const ShaderValue* v = ShaderGlobals::Find(ShaderProperty::ToId(name));
    // An unset global gives an empty list, which the size check then reports as a failure.
    if (!v) return {};
    if (v->type == engine::ShaderValueType::Vector) return {v->data[0], v->data[1], v->data[2], v->data[3]};
    return {v->data[0]};
}

}  // namespace

TEST(MobilePostprocessingSettingsTest, EveryRowSwitchesItsKeywordAndWritesItsGlobals) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // It has to exist before the globals are set below, so that they are stored in it. It ends
        // with the row, and the next row starts from a new one.
        engine::EngineContext fresh;  // no global from an earlier row
        for (const char* g : AllGlobals)
            ShaderGlobals::Set(ShaderProperty::ToId(g), ShaderValue::Float(Untouched));
        engine::Material material(nullptr);
        MobilePostprocessingSettings settings;
        // The lambda alone decides which of the seven effects is applied; the others in `settings`
        // stay at their defaults and are not run.
        PostprocessSettings& effect = c.configure(settings);
        // A keyword left on from an earlier reload must be switched off by a row that says off.
        if (c.keyword) material.EnableKeyword(c.keyword);
        // Called through the base class reference, so the override of the effect chosen by the row
        // is the one that runs.
        effect.SetPropertiesToMaterial(&material);
        if (c.keyword) {
            EXPECT_EQ(material.IsKeywordEnabled(c.keyword), c.keywordOn);
        }
        // This is the placeholder name the blur carries, and it must never reach the material as a
        // real keyword.
        EXPECT_FALSE(material.IsKeywordEnabled("NO_KEYWORD"));
        for (const char* g : AllGlobals) {
            auto expected = c.globals.find(g);
            std::vector<float> want = expected == c.globals.end() ? Same : expected->second;
            std::vector<float> got = GlobalValue(g);
            // The size is asserted before the loop indexes both lists. A mismatch ends the whole
            // test, so later rows do not run.
            ASSERT_EQ(got.size(), want.size()) << g;
            for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << g << "[" << i << "]";
        }
    }
}

// Other tests lean on these defaults, so a changed value here can also change the commands and
// target counts they expect.
TEST(MobilePostprocessingSettingsTest, DefaultsAndKeywordsOfTheSevenEffects) {
    MobilePostprocessingSettings s;
    EXPECT_EQ(s.bloomSettings.shader_keyword, "USE_BLOOM");
    // Tests that enable bloom without choosing a quality get the Medium chain, with its three
    // targets, from this default.
    EXPECT_EQ(s.bloomSettings.quality, BloomQuality::Medium);
    EXPECT_FLOAT_EQ(s.bloomSettings.threshold, 0.775f);
    EXPECT_EQ(s.blurSettings.shader_keyword, "NO_KEYWORD");
    EXPECT_EQ(s.blurSettings.iterations, 1);
    // With this default the blur target is a quarter of the screen on each side.
    EXPECT_EQ(s.blurSettings.downsample, 4);
    EXPECT_EQ(s.chromaticAbberationSettings.shader_keyword, "USE_ABERRATION");
    EXPECT_EQ(s.adjustmentsSettings.shader_keyword, "USE_ADJUSTMENTS");
    EXPECT_EQ(s.grainSettings.shader_keyword, "USE_GRAIN");
    EXPECT_FLOAT_EQ(s.grainSettings.intensity, 0.5f);
    EXPECT_EQ(s.vignetteSettings.shader_keyword, "USE_VIGNETTE");
    EXPECT_EQ(s.outlineSettings.shader_keyword, "USE_SCREEN_OUTLINE");
    EXPECT_FLOAT_EQ(s.outlineSettings.offset, 0.01f);
    EXPECT_FLOAT_EQ(s.outlineSettings.threshold, 0.0001f);
    // Every effect starts disabled, which is why a fresh settings object yields only the copy and
    // the composite.
    for (PostprocessSettings* e : std::initializer_list<PostprocessSettings*>{
             &s.bloomSettings, &s.blurSettings, &s.chromaticAbberationSettings, &s.adjustmentsSettings,
             &s.grainSettings, &s.vignetteSettings, &s.outlineSettings})
        EXPECT_FALSE(e->enabled);
}

// The base class can be created and called by itself. An effect that does not override the method
// therefore compiles and shows up only through this error at run time.
TEST(MobilePostprocessingSettingsTest, TheBaseClassOnlyReportsThatItHasNoBody) {
    // The capture must exist before the call, or the message would not be recorded.
    engine::LogCapture log;
    PostprocessSettings base;
    engine::Material material(nullptr);
    base.SetPropertiesToMaterial(&material);
    // Exactly one entry is required, and the check stops the test before the first entry is read
    // from an empty log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    // The message is compared as a whole, with the keyword joined directly to the word before it,
    // so any rewording has to be repeated here.
    EXPECT_EQ(log.Entries()[0].message,
              "Postprocess settings of keywordNO_KEYWORD are not have implemented body of "
              "SetPropertiesToMaterial function");
    EXPECT_TRUE(material.Keywords().empty());
}
