/*
 * Walks a JSON document in step with a class description. Read hands the reader to the type's
 * describe function, whose calls each look a name up in the frame on top of the stack, convert the
 * value and store it, or record a problem with its JSON pointer. BeginArray and BeginStruct push a
 * frame that EndArray and EndStruct pop, so a Begin that returned true needs its End and one that
 * returned false must have none. Keys looked up are noted in their frame, and those left over in
 * an object are reported as unknown.
 */
#include "engine/content/JsonFieldReader.h"

#include <algorithm>
#include <charconv>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonValues.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {
std::string ClassNameOf(const TypeInfo* type) {
    return type && !type->name.empty() ? type->name : std::string("the field's class");
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, std::string file, std::string path,
                                 ContentProblems& problems, const SceneScope* scope)
    : file_(std::move(file)), problems_(problems), scope_(scope) {
    // This bottom frame stays for the reader's whole life; Read and Skip reach it with front(),
    // whatever is nested above it.
    stack_.push_back({&fields, std::move(path), {}});
}

void JsonFieldReader::Read(Object& target, const TypeInfo* type) {
    Frame& top = stack_.front();
    if (!top.node->is_object()) {
        Problem(top.path, "expected an object of fields, found " + JsonValues::KindOf(*top.node));
        return;
    }
    // Without a type or a description no field is read, so each key that was not given to Skip is
    // then reported as unknown.
    if (type && type->describe) type->describe(&target, *this);
    // The frame is fetched again instead of using `top`: nested fields push onto the vector, which
    // may have moved its storage and left `top` dangling.
    ReportUnvisited(stack_.front());
}

void JsonFieldReader::Problem(const std::string& path, std::string message) {
    problems_.Add(file_, path, std::move(message));
}

void JsonFieldReader::ReportUnvisited(const Frame& frame) {
    if (!frame.node->is_object() || frame.node->size() == frame.visited.size()) return;
    for (auto& [key, value] : frame.node->items())
        if (std::find(frame.visited.begin(), frame.visited.end(), key) == frame.visited.end())
            Problem(JsonPointerChild(frame.path, key), "unknown field \"" + key + "\"");
}

const json* JsonFieldReader::Lookup(std::string_view name) {
    Frame& f = stack_.back();
    if (f.node->is_array()) {
        size_t index = 0;
        // In a list the name is the element's index in decimal: "2" picks the third element. The
        // whole name has to be digits, so "2x" finds nothing, and neither does an index at or past
        // the end.
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (ec != std::errc() || end != name.data() + name.size() || index >= f.node->size()) return nullptr;
        return &(*f.node)[index];
    }
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    // A key is noted once however often it is read, because ReportUnvisited compares the number of
    // noted keys with the size of the object. The view is of the document's own key, not of
    // `name`, so it lasts as long as the document.
    if (std::find(f.visited.begin(), f.visited.end(), name) == f.visited.end()) f.visited.push_back(it.key());
    return &*it;
}

std::string JsonFieldReader::PathOf(std::string_view name) const {
    return JsonPointerChild(stack_.back().path, name);
}

void JsonFieldReader::EnumField(std::string_view name, long long& value, const EnumEntry* entries,
                                size_t count) {
    const json* j = Lookup(name);
    if (!j) return;
    std::string error;
    if (!JsonValues::ReadEnum(*j, value, entries, count, error)) Problem(PathOf(name), error);
}

void JsonFieldReader::SceneRefField(std::string_view name, RefSlot& slot, const TypeInfo* type,
                                    bool wantsObject) {
    const json* j = Lookup(name);
    if (!j) return;
    // Null and an empty string both clear the reference, unlike an absent key, which leaves the
    // slot as it was.
    if (j->is_null()) {
        slot.Set(nullptr);
        return;
    }
    if (!j->is_string()) {
        Problem(PathOf(name), "expected a reference \"Object/Path\" or \"Object/Path:Class\", found " +
                                  JsonValues::KindOf(*j));
        return;
    }
    const std::string& reference = j->get_ref<const std::string&>();
    if (reference.empty()) {
        slot.Set(nullptr);
        return;
    }
    // The scope is needed only once there is a name to resolve, so a data asset may still hold
    // null or empty references.
    if (!scope_) {
        Problem(PathOf(name), "\"" + reference + "\": a data asset cannot refer to objects in a scene");
        return;
    }
    std::string error;
    if (!scope_->Resolve(reference, slot, type, wantsObject, error)) Problem(PathOf(name), error);
}

void JsonFieldReader::AssetRefField(std::string_view name, RefSlot& slot, const TypeInfo* type) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
        slot.Set(nullptr);
        return;
    }
    if (!j->is_string()) {
        Problem(PathOf(name), "expected a content path, found " + JsonValues::KindOf(*j));
        return;
    }
    const std::string& contentPath = j->get_ref<const std::string&>();
    // Defer also returns true after reporting a class that does not fit, so that file is not
    // loaded as well. False falls through to loading it now.
    if (slot.LoadsWhenFirstUsed() && Defer(name, contentPath, slot, type)) return;
    std::string why;
    Asset* asset = AssetDatabase::Load(contentPath, &why);
    if (!asset) {
        Problem(PathOf(name), why);
        return;
    }
    // Set answers false when the loaded asset does not fit the field; the message then names both
    // classes.
    if (!slot.Set(asset))
        Problem(PathOf(name),
                "\"" + contentPath + "\" is a " + asset->ClassName() + ", not a " + ClassNameOf(type));
}

bool JsonFieldReader::Defer(std::string_view name, const std::string& contentPath, RefSlot& slot,
                            const TypeInfo* type) {
    // Asking for the class first lets a wrong one be reported while the content is read, although
    // the load itself waits for the first use.
    const TypeInfo* found = AssetDatabase::ClassOf(contentPath);
    if (!found) return false;  // unreadable or of no known class: loading it now tells why
    if (type && !found->IsA(type)) {
        Problem(PathOf(name), "\"" + contentPath + "\" is a " + found->name + ", not a " + ClassNameOf(type));
        return true;
    }
    // A load without a place for the reason logs it, as any refused file is logged.
    slot.SetDeferred(contentPath, [contentPath]() -> Object* { return AssetDatabase::Load(contentPath); });
    return true;
}

bool JsonFieldReader::BeginArray(std::string_view name, size_t& count) {
    const json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_array()) {
        Problem(PathOf(name), "expected a list, found " + JsonValues::KindOf(*j));
        return false;
    }
    // The caller uses the size to read the elements by index. It is left untouched when the field
    // is absent or not a list.
    count = j->size();
    stack_.push_back({j, PathOf(name), {}});
    return true;
}

void JsonFieldReader::EndArray() {
    // A list has no keys, so there is nothing unread to report here, unlike in EndStruct.
    stack_.pop_back();
}

bool JsonFieldReader::BeginStruct(std::string_view name) {
    const json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_object()) {
        Problem(PathOf(name), "expected an object, found " + JsonValues::KindOf(*j));
        return false;
    }
    stack_.push_back({j, PathOf(name), {}});
    return true;
}

void JsonFieldReader::EndStruct() {
    // This must come before the pop, because the frame holds the noted keys and the path: an
    // unread "spd" in "/root/a" is reported at "/root/a/spd".
    ReportUnvisited(stack_.back());
    stack_.pop_back();
}

}  // namespace engine
