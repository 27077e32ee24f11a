#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine {

/// A shader with its property values and keywords. Properties are keyed by id (ShaderProperty::ToId);
/// a value set here wins over the shader's default and over a global value of the same name.
class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    /// Loads a material description (JSON: shader path, properties, keywords); nullptr on failure.
    static std::shared_ptr<Material> Load(const std::string& path);
    /// A new material with this one's shader, values, keywords and queue (the copy belongs to the caller).
    std::shared_ptr<Material> Clone() const;

    Shader* GetShader() const { return shader_.get(); }
    const std::shared_ptr<Shader>& SharedShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    int PassCount() const { return shader_ ? shader_->PassCount() : 0; }
    /// Own queue when set (>= 0), otherwise the shader's.
    int RenderQueueValue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(int id, float v) { Set(id, ShaderValue::Float(v)); }
    void SetInt(int id, int v) { Set(id, ShaderValue::Int(v)); }
    void SetColor(int id, const Color& c) { Set(id, ShaderValue::FromColor(c)); }
    void SetVector(int id, const Vector4& v) { Set(id, ShaderValue::Vector(v)); }
    void SetMatrix(int id, const Matrix4x4& m) { Set(id, ShaderValue::Matrix(m)); }
    /// Weak: the texture's owner keeps it alive; a destroyed texture samples as the default.
    void SetTexture(int id, Texture* t) { Set(id, ShaderValue::FromTexture(t)); }
    /// Shared: the material keeps the texture alive.
    void SetTexture(int id, std::shared_ptr<Texture> t) { Set(id, ShaderValue::FromTexture(std::move(t))); }
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::ToId(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(ShaderProperty::ToId(name), v); }
    void SetColor(std::string_view name, const Color& c) { SetColor(ShaderProperty::ToId(name), c); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(ShaderProperty::ToId(name), v); }
    void SetTexture(std::string_view name, Texture* t) { SetTexture(ShaderProperty::ToId(name), t); }

    /// The value in effect for this material (own, else the shader's default), 0 / black / null if none.
    float GetFloat(int id) const;
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    Texture* GetTexture(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::ToId(name)); }
    Color GetColor(std::string_view name) const { return GetColor(ShaderProperty::ToId(name)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(ShaderProperty::ToId(name)); }
    /// Set on this material or declared by its shader.
    bool HasProperty(int id) const;
    /// This material's own value, or nullptr.
    const ShaderValue* Find(int id) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    void SetKeyword(const std::string& keyword, bool on) {
        on ? EnableKeyword(keyword) : DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string>& Keywords() const { return keywords_; }
    /// Bit mask of the shader's keywords that are on here or globally.
    uint64_t KeywordMask() const { return shader_ ? shader_->KeywordMask(keywords_) : 0; }

    void CopyPropertiesFrom(const Material& other);

private:
    void Set(int id, ShaderValue value) { values_[id] = std::move(value); }
    const ShaderValue* Effective(int id) const;

    std::shared_ptr<Shader> shader_;
    std::map<int, ShaderValue> values_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace engine
