#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/ContentProblems.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Conversions between JSON values and engine values, as content files write them. Each Read returns
/// false, with the reason in `error` and `out` unchanged, when the value has the wrong shape.
namespace JsonValues {

bool Read(const nlohmann::json& j, bool& out, std::string& error);
bool Read(const nlohmann::json& j, int& out, std::string& error);
bool Read(const nlohmann::json& j, float& out, std::string& error);
bool Read(const nlohmann::json& j, double& out, std::string& error);
bool Read(const nlohmann::json& j, std::string& out, std::string& error);
/// [x, y] or {"x": .., "y": ..}; the same pattern for 3 and 4 components.
bool Read(const nlohmann::json& j, Vector2& out, std::string& error);
bool Read(const nlohmann::json& j, Vector3& out, std::string& error);
bool Read(const nlohmann::json& j, Vector4& out, std::string& error);
/// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool Read(const nlohmann::json& j, Color& out, std::string& error);
/// Euler degrees [x, y, z].
bool Read(const nlohmann::json& j, Quaternion& out, std::string& error);
/// A list of keys, each [time, value], [time, value, inTangent, outTangent] or
/// {"time", "value", "inTangent", "outTangent"}; a tangent may be "Infinity" (a step).
bool Read(const nlohmann::json& j, Curve& out, std::string& error);
/// A bit mask number, "Everything", "Nothing", or a list of layer names and numbers.
bool Read(const nlohmann::json& j, LayerMask& out, std::string& error);
/// A layer by number (0..31) or by its name in the project's layer list.
bool ReadLayer(const nlohmann::json& j, int& out, std::string& error);
/// An enumeration member by name (a number that is a member's value is accepted too).
bool ReadEnum(const nlohmann::json& j, long long& out, const EnumEntry* entries, size_t count,
              std::string& error);

nlohmann::json Write(bool v);
nlohmann::json Write(int v);
nlohmann::json Write(float v);
nlohmann::json Write(double v);
nlohmann::json Write(const std::string& v);
nlohmann::json Write(const Vector2& v);
nlohmann::json Write(const Vector3& v);
nlohmann::json Write(const Vector4& v);
nlohmann::json Write(const Color& v);
nlohmann::json Write(const Quaternion& v);
nlohmann::json Write(const Curve& v);
nlohmann::json Write(const LayerMask& v);
nlohmann::json WriteEnum(long long value, const EnumEntry* entries, size_t count);

/// "a number", "a string", ... for messages.
std::string KindOf(const nlohmann::json& j);

/// Adds an "unknown key" problem for every key of the object at `path` that is not one of `known`.
void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       const std::string& file, const std::string& path, ContentProblems& problems);

}  // namespace JsonValues
}  // namespace engine
