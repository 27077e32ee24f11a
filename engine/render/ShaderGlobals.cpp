/*
 * Keeps the name-to-id table and the global shader values and keywords. The table is one static
 * for the whole process, while values and keywords belong to the current EngineContext and are
 * looked up there on each call. Switching context therefore changes the globals but not the ids.
 */
#include "engine/render/ShaderGlobals.h"

#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/NameTable.h"

namespace engine {

namespace {
NameTable& Table() {
    static NameTable t;  // id 0: no property
    return t;
}
}  // namespace

int ShaderProperty::ToId(std::string_view name) {
    return Table().Id(name);
}

const std::string& ShaderProperty::Name(int id) {
    return Table().Name(id);
}

namespace {
struct GlobalsState {
    std::unordered_map<int, ShaderValue> values;
    std::unordered_set<std::string> keywords;
};
}  // namespace

std::unordered_map<int, ShaderValue>& ShaderGlobals::Values() {
    return EngineContext::Current().Get<GlobalsState>().values;
}

std::unordered_set<std::string>& ShaderGlobals::Keywords() {
    return EngineContext::Current().Get<GlobalsState>().keywords;
}

void ShaderGlobals::Set(int id, ShaderValue value) {
    Values()[id] = std::move(value);
}

// The pointer refers into the map: a later Set() of the same id changes what it shows, and
// Remove() or Clear() leaves it dangling.
const ShaderValue* ShaderGlobals::Find(int id) {
    auto& v = Values();
    auto it = v.find(id);
    return it == v.end() ? nullptr : &it->second;
}

void ShaderGlobals::Remove(int id) {
    Values().erase(id);
}
void ShaderGlobals::EnableKeyword(const std::string& keyword) {
    Keywords().insert(keyword);
}
void ShaderGlobals::DisableKeyword(const std::string& keyword) {
    Keywords().erase(keyword);
}
bool ShaderGlobals::IsKeywordEnabled(const std::string& keyword) {
    return Keywords().count(keyword) > 0;
}

// Ids are left alone, so those held by shaders and materials stay usable.
void ShaderGlobals::Clear() {
    Values().clear();
    Keywords().clear();
}

}  // namespace engine
