/*
 * Resolves material properties in two steps, the material's own value first and the shader's
 * declared default second, and builds materials from JSON descriptions. The getters share one
 * lookup, so they agree on which value is in effect and fall back to zero, black or null when
 * there is none. Loading resolves the shader before anything else and then fills the new material
 * through its ordinary setters.
 */
#include "engine/render/Material.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->CopyPropertiesFrom(*this);
    m->SetName(Name() + " (Instance)");
    return m;
}

// Replaces rather than merges: values set here before and absent in the other material are gone.
// The shader is not copied, which is why Clone passes it to the constructor.
void Material::CopyPropertiesFrom(const Material& other) {
    values_ = other.values_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

int Material::RenderQueueValue() const {
    // A negative queue means unset, so -1 in a material file also falls back to the shader's
    // queue.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->RenderQueueValue() : RenderQueue::Geometry;
}

const ShaderValue* Material::Find(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
}

// Global values are not consulted here, just the material and its shader.
const ShaderValue* Material::Effective(int id) const {
    if (const ShaderValue* v = Find(id)) return v;
    return shader_ ? shader_->Default(id) : nullptr;
}

bool Material::HasProperty(int id) const {
    return Effective(id) != nullptr;
}

float Material::GetFloat(int id) const {
    const ShaderValue* v = Effective(id);
    return v ? v->data[0] : 0.0f;
}

Color Material::GetColor(int id) const {
    const ShaderValue* v = Effective(id);
    return v ? v->AsColor() : Color::Black();
}

Vector4 Material::GetVector(int id) const {
    const ShaderValue* v = Effective(id);
    return v ? v->AsVector() : Vector4();
}

Texture* Material::GetTexture(int id) const {
    const ShaderValue* v = Effective(id);
    // Checking the type keeps a number or vector stored under the same id from being read as a
    // texture.
    return v && v->type == ShaderValueType::Texture ? v->texture.Get() : nullptr;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    using nlohmann::json;
    auto fail = [&](const std::string& why) {
        Log::Error("[Material] " + path + ": " + why);
        return std::shared_ptr<Material>();
    };
    std::ifstream in(path);
    if (!in) return fail("cannot read the file");
    // With exceptions off, malformed text yields a discarded value instead of a throw, and the
    // next line tests for it.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("shader") || !j["shader"].is_string()) return fail("shader: missing");
    auto shader = RenderAssets::LoadShader(j["shader"].get<std::string>());
    if (!shader) return fail("shader: cannot load " + j["shader"].get<std::string>());
    auto m = std::make_shared<Material>(shader);
    m->SetName(std::filesystem::path(path).stem().string());
    m->SetContentPath(path);
    if (j.contains("queue") && j["queue"].is_number_integer()) m->SetRenderQueue(j["queue"].get<int>());
    if (j.contains("keywords"))
        for (const auto& k : j["keywords"])
            if (k.is_string()) m->EnableKeyword(k.get<std::string>());
    if (!j.contains("properties")) return m;
    for (auto& [name, v] : j["properties"].items()) {
        int id = ShaderProperty::ToId(name);
        if (v.is_number()) {
            m->SetFloat(id, v.get<float>());
        } else if (v.is_array() && v.size() >= 2 && v.size() <= 4 && v[0].is_number()) {
            // Missing components keep these defaults: [0.5, 0.2] becomes (0.5, 0.2, 0, 1).
            float f[4] = {0, 0, 0, 1};
            for (size_t i = 0; i < v.size(); ++i) f[i] = v[i].get<float>();
            m->SetVector(id, {f[0], f[1], f[2], f[3]});
        } else if (v.is_string()) {
            auto texture = RenderAssets::LoadTexture(v.get<std::string>());
            if (!texture) return fail("properties/" + name + ": cannot load texture " + v.get<std::string>());
            // The shared overload is the one called, so the texture outlives this local pointer.
            m->SetTexture(id, std::static_pointer_cast<Texture>(texture));
        } else {
            return fail("properties/" + name + ": not a number, vector or texture path");
        }
    }
    return m;
}

}  // namespace engine
