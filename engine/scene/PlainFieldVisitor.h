#pragma once
#include <string>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

/// A FieldVisitor whose plain field types (numbers, text, vectors, colours, rotations, curves, layer
/// masks) all go to one member template of the visitor, `void Plain(std::string_view name, T& value)`,
/// so a reader or writer handles them once. Enumerations, references, arrays and structures keep their
/// own functions. Define `Plain` in the visitor's header: this class template (and its vtable) is
/// instantiated in every file that uses the visitor, and each one needs the definition.
template <class Derived>
class PlainFieldVisitor : public FieldVisitor {
public:
    void Field(std::string_view name, bool& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, int& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, float& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, double& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, std::string& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, Vector2& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, Vector3& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, Vector4& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, Color& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, Quaternion& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, Curve& value) final { Self().Plain(name, value); }
    void Field(std::string_view name, LayerMask& value) final { Self().Plain(name, value); }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace engine
