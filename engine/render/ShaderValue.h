#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class ShaderValueType { None, Float, Int, Vector, Matrix, Texture };

/// One shader property value: a number, a four-vector (colours too), a matrix or a texture.
/// A texture is held weakly unless it was handed over as shared (render textures made at run time are
/// owned by whoever made them; a destroyed texture samples as the property's default).
struct ShaderValue {
    ShaderValueType type = ShaderValueType::None;
    float data[16] = {};
    Ref<Texture> texture;
    std::shared_ptr<Texture> ownedTexture;

    static ShaderValue Float(float v) {
        ShaderValue s;
        s.type = ShaderValueType::Float;
        s.data[0] = v;
        return s;
    }
    static ShaderValue Int(int v) {
        ShaderValue s;
        s.type = ShaderValueType::Int;
        s.data[0] = static_cast<float>(v);
        return s;
    }
    static ShaderValue Vector(const Vector4& v) {
        ShaderValue s;
        s.type = ShaderValueType::Vector;
        s.data[0] = v.x;
        s.data[1] = v.y;
        s.data[2] = v.z;
        s.data[3] = v.w;
        return s;
    }
    static ShaderValue FromColor(const Color& c) { return Vector({c.r, c.g, c.b, c.a}); }
    static ShaderValue Matrix(const Matrix4x4& m) {
        ShaderValue s;
        s.type = ShaderValueType::Matrix;
        for (int i = 0; i < 16; ++i) s.data[i] = m.m[i];
        return s;
    }
    static ShaderValue FromTexture(Texture* t) {
        ShaderValue s;
        s.type = ShaderValueType::Texture;
        s.texture = t;
        return s;
    }
    static ShaderValue FromTexture(std::shared_ptr<Texture> t) {
        ShaderValue s = FromTexture(t.get());
        s.ownedTexture = std::move(t);
        return s;
    }

    Color AsColor() const { return {data[0], data[1], data[2], data[3]}; }
    Vector4 AsVector() const { return {data[0], data[1], data[2], data[3]}; }
    Matrix4x4 AsMatrix() const {
        Matrix4x4 m;
        for (int i = 0; i < 16; ++i) m.m[i] = data[i];
        return m;
    }
};

}  // namespace engine
