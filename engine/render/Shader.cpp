/*
 * Turns shader passes and keyword masks into GPU programs on demand and caches them by pass and
 * mask. Variant() does the central work: it drops the cache when the graphics generation has
 * changed, has StageSource() assemble both stages, compiles them and reports a success to
 * ShaderVariantCollection. The global setters and the getter keep nothing in the shader; they turn
 * names into ids and go through ShaderGlobals.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShaderVariantCollection.h"

namespace engine {

Shader::Shader(std::string name, std::vector<ShaderPassSource> passes, std::vector<std::string> keywords,
               std::map<int, ShaderValue> defaults, int renderQueue)
    : passes_(std::move(passes)),
      keywords_(std::move(keywords)),
      defaults_(std::move(defaults)),
      renderQueue_(renderQueue) {
    // `name` is moved from here on, so the message below has to use Name().
    SetName(std::move(name));
    // Variant() stores the pass index from bit 56 upwards, so keyword bits must stay within 0 to
    // 55 or they would change the pass part of the key.
    if (keywords_.size() > 56) {
        Log::Error("[Shader] " + Name() + " declares more than 56 keywords; the rest are ignored");
        keywords_.resize(56);
    }
}

Shader::~Shader() {
    ReleasePrograms();
}

void Shader::ReleasePrograms() {
    // Handles belong to the generation that made them. After a change they must not be passed to
    // the new server, so the entries are just dropped; failed entries hold program 0 and are
    // skipped.
    if (generation_ == Graphics::Generation())
        for (auto& [key, v] : variants_)
            if (v.pass.program) Graphics::Server().DestroyProgram(v.pass.program);
    variants_.clear();
}

void Shader::SetGlobalFloat(std::string_view name, float v) {
    SetGlobalFloat(PropertyToID(name), v);
}
void Shader::SetGlobalInt(std::string_view name, int v) {
    ShaderGlobals::Set(PropertyToID(name), ShaderValue::Int(v));
}
void Shader::SetGlobalColor(std::string_view name, const Color& c) {
    SetGlobalColor(PropertyToID(name), c);
}
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) {
    SetGlobalVector(PropertyToID(name), v);
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& m) {
    ShaderGlobals::Set(PropertyToID(name), ShaderValue::Matrix(m));
}
void Shader::SetGlobalTexture(std::string_view name, Texture* t) {
    SetGlobalTexture(PropertyToID(name), t);
}

// An unset property reads as 0. A value set with SetGlobalInt() can be read too, because
// ShaderValue keeps integers as a float in data[0].
float Shader::GetGlobalFloat(std::string_view name) {
    const ShaderValue* v = ShaderGlobals::Find(PropertyToID(name));
    return v ? v->data[0] : 0.0f;
}

int Shader::FindPass(std::string_view name) const {
    for (int i = 0; i < PassCount(); ++i)
        if (passes_[i].name == name) return i;
    return -1;
}

const ShaderValue* Shader::Default(int property) const {
    auto it = defaults_.find(property);
    return it == defaults_.end() ? nullptr : &it->second;
}

// The defines must precede the body so that its #if lines see them. With keywords {FOG, SHADOWS}
// and mask 2, only "#define SHADOWS 1" is added. The pass index is not checked here; Variant()
// does that first.
std::string Shader::StageSource(int pass, bool fragment, uint64_t keywordMask,
                                const std::string& preamble) const {
    std::string s = preamble;
    s += fragment ? "#define FRAGMENT_SHADER 1\n" : "#define VERTEX_SHADER 1\n";
    for (size_t i = 0; i < keywords_.size(); ++i)
        if (keywordMask & (uint64_t{1} << i)) s += "#define " + keywords_[i] + " 1\n";
    s += fragment ? passes_[pass].fragment : passes_[pass].vertex;
    return s;
}

const CompiledPass* Shader::Variant(int pass, uint64_t keywordMask) {
    if (pass < 0 || pass >= PassCount()) return nullptr;
    if (generation_ != Graphics::Generation()) {
        variants_.clear();  // programs of an older device are gone with it
        generation_ = Graphics::Generation();
    }
    // Pass 1 with keywords 0 and 2 on (mask 5) gives key 0x0100000000000005.
    uint64_t key = (static_cast<uint64_t>(pass) << 56) | keywordMask;
    auto it = variants_.find(key);
    if (it != variants_.end()) return it->second.failed ? nullptr : &it->second.pass;
    RenderServer& server = Graphics::Server();
    std::string preamble = server.ShaderPreamble();
    ProgramBuild build = server.CreateProgram(StageSource(pass, false, keywordMask, preamble),
                                              StageSource(pass, true, keywordMask, preamble));
    // Inserted before the result is checked, so a failure is cached too and is neither compiled
    // nor logged again. Rehashing does not move map elements, so the returned pointer holds until
    // the cache is cleared.
    VariantEntry& entry = variants_[key];
    if (!build.program) {
        entry.failed = true;
        Log::Error("[Shader] " + Name() + " pass " + passes_[pass].name + " does not compile: " + build.log);
        return nullptr;
    }
    entry.pass.program = build.program;
    ShaderVariantCollection::NoteCompiled(*this, pass, keywordMask);
    // Braced initialisers run left to right, so the name is read before `u` is moved away.
    for (UniformInfo& u : build.uniforms) entry.pass.uniforms.push_back({PropertyToID(u.name), std::move(u)});
    return &entry.pass;
}

int Shader::CompiledVariantCount() const {
    int n = 0;
    for (const auto& [key, v] : variants_) n += v.failed ? 0 : 1;
    return n;
}

}  // namespace engine
