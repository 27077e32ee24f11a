/*
 * Translates between compiled variants, known to a shader as pass index and keyword mask, and
 * entries that name them in a JSON list. Load() feeds WarmUp(), which compiles through
 * Shader::Variant(); that calls back into NoteCompiled(), which builds the record that Recorded()
 * returns and Save() can write. The record and the play flag live in the current EngineContext.
 * BeginPlay() has to come after WarmUp(), or the warmed variants are counted as compiled during
 * play.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
using nlohmann::json;

struct State {
    std::vector<ShaderVariantCollection::Variant> recorded;
    bool playing = false;
    int duringPlay = 0;
};

State& Current() {
    return EngineContext::Current().Get<State>();
}

// Lists keywords in the shader's own order, so equal masks give equal Variants, which the
// duplicate check in NoteCompiled() relies on. With keywords {A, B, C}, mask 5 gives {A, C}.
ShaderVariantCollection::Variant Describe(const Shader& shader, int pass, uint64_t mask) {
    ShaderVariantCollection::Variant v{shader.ContentPath(), shader.Pass(pass).name, {}};
    for (size_t i = 0; i < shader.Keywords().size(); ++i)
        if (mask & (uint64_t{1} << i)) v.keywords.push_back(shader.Keywords()[i]);
    return v;
}

// The keyword mask of the variant's keywords; false when the shader has no such keyword.
bool MaskOf(const Shader& shader, const ShaderVariantCollection::Variant& v, uint64_t& mask,
            std::string& missing) {
    // The reverse of Describe(), except that order does not matter: {C, A} gives 4 | 1 = 5, and an
    // empty list gives 0. After a failure `mask` may hold some of the bits and must not be used.
    mask = 0;
    for (const std::string& k : v.keywords) {
        auto it = std::find(shader.Keywords().begin(), shader.Keywords().end(), k);
        if (it == shader.Keywords().end()) {
            missing = k;
            return false;
        }
        mask |= uint64_t{1} << (it - shader.Keywords().begin());
    }
    return true;
}
}  // namespace

bool ShaderVariantCollection::Load(const std::filesystem::path& file, std::vector<Variant>& out) {
    const std::string contentPath = file.filename().string();
    std::ifstream in(file);
    // An unopened file gives a null value and a syntax error a discarded one; neither is an
    // object, so one check covers both.
    json j = in ? json::parse(in, nullptr, false) : json();
    if (!j.is_object() || !j.contains("variants") || !j["variants"].is_array()) {
        Log::Error("[ShaderVariants] " + contentPath + ": not a JSON object with a \"variants\" list");
        return false;
    }
    for (const json& e : j["variants"]) {
        if (!e.is_object() || !e.value("shader", json()).is_string()) {
            Log::Warning("[ShaderVariants] " + contentPath +
                         ": an entry without a \"shader\" path is skipped");
            continue;
        }
        // A missing pass becomes an empty name, and keywords that are not strings are dropped.
        // Entries are appended, so whatever `out` already held stays.
        Variant v{e["shader"].get<std::string>(), e.value("pass", std::string()), {}};
        for (const json& k : e.value("keywords", json::array()))
            if (k.is_string()) v.keywords.push_back(k.get<std::string>());
        out.push_back(std::move(v));
    }
    return true;
}

bool ShaderVariantCollection::Save(const std::filesystem::path& file, std::vector<Variant> variants) {
    // Sorting has to come first, because unique() removes only neighbouring duplicates. It also
    // makes the file independent of the order of compilation. The list is a by-value copy, so the
    // caller's order is untouched.
    std::sort(variants.begin(), variants.end(), [](const Variant& a, const Variant& b) {
        return std::tie(a.shader, a.pass, a.keywords) < std::tie(b.shader, b.pass, b.keywords);
    });
    variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
    json list = json::array();
    for (const Variant& v : variants)
        list.push_back({{"shader", v.shader}, {"pass", v.pass}, {"keywords", v.keywords}});
    std::ofstream out(file);
    out << json{{"variants", list}}.dump(2) << "\n";
    // A stream that failed to open ignores the write and stays failed, so this one test covers
    // opening as well.
    return static_cast<bool>(out);
}

namespace {
// Software rasterisers (Mesa's llvmpipe) generate a variant's machine code at its first draw, not at link:
// one small draw with the pass's state into a target like the game's makes that happen now too.
void DrawOnce(Shader& shader, int pass, const ShaderVariantCollection::Variant& v, Mesh& quad,
              RenderTexture& target) {
    // The deleter does nothing because the caller owns the shader; the material is gone before
    // this function returns.
    Material material(std::shared_ptr<Shader>(&shader, [](Shader*) {}));
    for (const std::string& k : v.keywords) material.EnableKeyword(k);
    Graphics::Server().BindRenderTarget(target.GpuTarget(), target.Width(), target.Height());
    DrawSubmitter::Draw(quad, 0, material, pass, Matrix4x4::Identity());
}
}  // namespace

// Counts the entries whose variant is available, including ones that were cached already. An entry
// that cannot be used is skipped and the rest still run.
int ShaderVariantCollection::WarmUp(const std::vector<Variant>& variants) {
    int compiled = 0;
    RenderTexture target(RenderTextureDescriptor{8, 8, 24, TextureFilter::Bilinear});
    const std::shared_ptr<Mesh> quad = MeshPrimitives::Quad();
    for (const Variant& v : variants) {
        std::shared_ptr<Shader> shader = RenderAssets::LoadShader(v.shader);
        if (!shader) {
            Log::Warning("[ShaderVariants] " + v.shader +
                         " cannot be loaded; its variant is not compiled ahead");
            continue;
        }
        const int pass = shader->FindPass(v.pass);
        uint64_t mask = 0;
        std::string missing;
        // When the pass is unknown MaskOf() is not run and `missing` stays empty, so the message
        // tests `pass` to decide what to name.
        if (pass < 0 || !MaskOf(*shader, v, mask, missing)) {
            Log::Warning("[ShaderVariants] " + v.shader + " has no " +
                         (pass < 0 ? "pass \"" + v.pass + "\"" : "keyword " + missing) +
                         "; the list is out of date");
            continue;
        }
        // Shader has logged the compile error already, so the entry is left out of the count
        // without a second message.
        if (!shader->Variant(pass, mask)) continue;
        ++compiled;
        if (Graphics::Server().DrawsPixels()) DrawOnce(*shader, pass, v, *quad, target);
    }
    return compiled;
}

void ShaderVariantCollection::NoteCompiled(const Shader& shader, int pass, uint64_t keywordMask) {
    State& s = Current();
    if (shader.ContentPath().empty()) return;  // made at run time: nothing a list could name
    Variant v = Describe(shader, pass, keywordMask);
    // Counted before the duplicate check below, so a variant that is rebuilt, for instance after a
    // new graphics generation, counts again. It is still recorded, so a list saved later includes
    // what play turned up.
    if (s.playing) {
        ++s.duringPlay;
        std::string keywords;
        for (const std::string& k : v.keywords) keywords += " " + k;
        Log::Warning("[ShaderVariants] " + v.shader + " pass " + v.pass +
                     " (keywords:" + (keywords.empty() ? " none" : keywords) +
                     ") was compiled during play; it is missing from the list");
    }
    if (std::find(s.recorded.begin(), s.recorded.end(), v) == s.recorded.end())
        s.recorded.push_back(std::move(v));
}

std::vector<ShaderVariantCollection::Variant> ShaderVariantCollection::Recorded() {
    return Current().recorded;
}

// Nothing sets the flag back or resets the counter, so play lasts as long as this context's State.
void ShaderVariantCollection::BeginPlay() {
    Current().playing = true;
}

int ShaderVariantCollection::CompiledDuringPlay() {
    return Current().duringPlay;
}

}  // namespace engine
