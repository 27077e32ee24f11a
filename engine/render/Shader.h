#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/ShaderGlobals.h"
#include "engine/scene/Asset.h"

namespace engine {

/// One pass: GLSL bodies (no #version line; the device's preamble and the keyword #defines go in front)
/// and the fixed-function state it draws with.
struct ShaderPassSource {
    std::string name;
    std::string vertex;
    std::string fragment;
    RenderState state;
};

/// A uniform of a compiled program tied to the property id it reads.
struct BoundUniform {
    int property = 0;
    UniformInfo info;
};

/// One compiled keyword variant of one pass.
struct CompiledPass {
    GpuHandle program = 0;
    std::vector<BoundUniform> uniforms;
};

/// Render queue values: lower draws first; from Transparent on, objects are sorted back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// A GPU program family: passes, the keywords that select variants (each becomes `#define KEYWORD 1`),
/// declared property defaults and a render queue. Variants compile on first use and are cached.
class Shader : public Asset {
public:
    Shader(std::string name, std::vector<ShaderPassSource> passes, std::vector<std::string> keywords,
           std::map<int, ShaderValue> defaults = {}, int renderQueue = RenderQueue::Geometry);
    ~Shader() override;

    /// Loads a shader description (JSON naming GLSL files next to it); nullptr with a logged error.
    static std::shared_ptr<Shader> Load(const std::string& path);

    static int PropertyToID(std::string_view name) { return ShaderProperty::ToId(name); }
    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalInt(std::string_view name, int v);
    static void SetGlobalColor(std::string_view name, const Color& c);
    static void SetGlobalVector(std::string_view name, const Vector4& v);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m);
    static void SetGlobalTexture(std::string_view name, Texture* t);
    static void SetGlobalFloat(int id, float v) { ShaderGlobals::Set(id, ShaderValue::Float(v)); }
    static void SetGlobalColor(int id, const Color& c) { ShaderGlobals::Set(id, ShaderValue::FromColor(c)); }
    static void SetGlobalVector(int id, const Vector4& v) { ShaderGlobals::Set(id, ShaderValue::Vector(v)); }
    static void SetGlobalTexture(int id, Texture* t) { ShaderGlobals::Set(id, ShaderValue::FromTexture(t)); }
    static float GetGlobalFloat(std::string_view name);
    static void EnableKeyword(const std::string& keyword) { ShaderGlobals::EnableKeyword(keyword); }
    static void DisableKeyword(const std::string& keyword) { ShaderGlobals::DisableKeyword(keyword); }
    static bool IsKeywordEnabled(const std::string& keyword) {
        return ShaderGlobals::IsKeywordEnabled(keyword);
    }

    int PassCount() const { return static_cast<int>(passes_.size()); }
    const ShaderPassSource& Pass(int index) const { return passes_[index]; }
    /// Index of a pass by name, -1 when absent.
    int FindPass(std::string_view name) const;
    const std::vector<std::string>& Keywords() const { return keywords_; }
    int RenderQueueValue() const { return renderQueue_; }
    const ShaderValue* Default(int property) const;

    /// Bit i set when keyword i is on in `local` or globally.
    template <class Set>
    uint64_t KeywordMask(const Set& local) const {
        uint64_t mask = 0;
        for (size_t i = 0; i < keywords_.size() && i < 64; ++i)
            if (local.count(keywords_[i]) || ShaderGlobals::IsKeywordEnabled(keywords_[i]))
                mask |= uint64_t{1} << i;
        return mask;
    }
    /// Full source of one stage of one variant, as it goes to the compiler.
    std::string StageSource(int pass, bool fragment, uint64_t keywordMask, const std::string& preamble) const;
    /// The compiled variant; nullptr when it does not compile (logged once per variant).
    const CompiledPass* Variant(int pass, uint64_t keywordMask);
    /// Variants compiled so far (every pass counted).
    int CompiledVariantCount() const;

private:
    void ReleasePrograms();

    std::vector<ShaderPassSource> passes_;
    std::vector<std::string> keywords_;
    std::map<int, ShaderValue> defaults_;
    int renderQueue_;
    struct VariantEntry {
        CompiledPass pass;
        bool failed = false;
    };
    /// Key: pass index in the top 8 bits, keyword mask below.
    std::unordered_map<uint64_t, VariantEntry> variants_;
    uint32_t generation_ = 0;
};

}  // namespace engine
