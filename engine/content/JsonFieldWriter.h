#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/JsonValues.h"
#include "engine/scene/PlainFieldVisitor.h"

namespace engine {

/// Writes described fields into a JSON object, in the form JsonFieldReader reads. Asset references become
/// content paths (null for assets made at run time); scene references are named by `nameOf` (null when it
/// answers empty).
class JsonFieldWriter : public PlainFieldVisitor<JsonFieldWriter> {
public:
    using Namer = std::function<std::string(const Object&)>;
    JsonFieldWriter(nlohmann::json& out, Namer nameOf);

    /// Writes an object's fields through its class description.
    void Write(Object& source, const TypeInfo* type);

    void EnumField(std::string_view name, long long& value, const EnumEntry* entries, size_t count) override;
    void SceneRefField(std::string_view name, RefSlot& slot, const TypeInfo* type, bool wantsObject) override;
    void AssetRefField(std::string_view name, RefSlot& slot, const TypeInfo* type) override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void EndArray() override { stack_.pop_back(); }
    bool BeginStruct(std::string_view name) override;
    void EndStruct() override { stack_.pop_back(); }
    bool IsReading() const override { return false; }

private:
    friend class PlainFieldVisitor<JsonFieldWriter>;
    // Defined here: PlainFieldVisitor<JsonFieldWriter> is instantiated wherever the writer is used.
    template <class T>
    void Plain(std::string_view name, const T& value) {
        Slot(name) = JsonValues::Write(value);
    }
    /// The slot for a new value in the current object or list.
    nlohmann::json& Slot(std::string_view name);

    std::vector<nlohmann::json*> stack_;
    Namer nameOf_;
};

}  // namespace engine
