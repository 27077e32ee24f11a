/*
 * Builds a JSON document while a class description walks an object's fields, the reverse of
 * JsonFieldReader. Each field method asks Slot for a place in the list or object on top of the
 * stack and assigns its value there. BeginArray and BeginStruct push the container they create and
 * the End methods pop it, so the calls must nest.
 */
#include "engine/content/JsonFieldWriter.h"

#include "engine/content/JsonValues.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(json& out, Namer nameOf) : nameOf_(std::move(nameOf)) {
    // An object passed in keeps the keys it has, so fields are added beside them; any other value
    // is replaced by an empty object.
    if (!out.is_object()) out = json::object();
    stack_.push_back(&out);
}

void JsonFieldWriter::Write(Object& source, const TypeInfo* type) {
    if (type && type->describe) type->describe(&source, *this);
}

json& JsonFieldWriter::Slot(std::string_view name) {
    json& top = *stack_.back();
    // In a list the name is ignored and the value appended, so elements have to be written in
    // order.
    if (top.is_array()) {
        top.push_back(nullptr);
        return top.back();
    }
    return top[std::string(name)];
}

void JsonFieldWriter::EnumField(std::string_view name, long long& value, const EnumEntry* entries,
                                size_t count) {
    Slot(name) = JsonValues::WriteEnum(value, entries, count);
}

void JsonFieldWriter::SceneRefField(std::string_view name, RefSlot& slot, const TypeInfo*, bool) {
    Object* target = slot.Get();
    std::string path = target && nameOf_ ? nameOf_(*target) : std::string();
    Slot(name) = path.empty() ? json(nullptr) : json(path);
}

void JsonFieldWriter::AssetRefField(std::string_view name, RefSlot& slot, const TypeInfo*) {
    auto* asset = dynamic_cast<Asset*>(slot.Get());
    Slot(name) = asset && !asset->ContentPath().empty() ? json(asset->ContentPath()) : json(nullptr);
}

bool JsonFieldWriter::BeginArray(std::string_view name, size_t&) {
    json& list = Slot(name);
    list = json::array();
    // The pointer stays good because new values go only to the top of the stack: the parent, whose
    // growth could move this list, gets none until the pop.
    stack_.push_back(&list);
    return true;
}

bool JsonFieldWriter::BeginStruct(std::string_view name) {
    json& object = Slot(name);
    object = json::object();
    stack_.push_back(&object);
    return true;
}

}  // namespace engine
