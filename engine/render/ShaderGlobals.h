#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/ShaderValue.h"

namespace engine {

/// Property names as small integers, shared by every shader and material of the run.
class ShaderProperty {
public:
    /// The id of a property name (made on first use; the same name always gives the same id).
    static int ToId(std::string_view name);
    /// The name of an id ("" for an unknown id).
    static const std::string& Name(int id);
};

/// Values and keywords every material sees: a material's own value wins, then the shader's declared
/// default, then the global value.
class ShaderGlobals {
public:
    static void Set(int id, ShaderValue value);
    static const ShaderValue* Find(int id);
    static void Remove(int id);
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    /// Forgets every global value and keyword (tests, a new application).
    static void Clear();

private:
    static std::unordered_map<int, ShaderValue>& Values();
    static std::unordered_set<std::string>& Keywords();
};

}  // namespace engine
