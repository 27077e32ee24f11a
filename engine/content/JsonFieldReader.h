#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/content/JsonValues.h"
#include "engine/content/SceneScope.h"
#include "engine/scene/PlainFieldVisitor.h"

namespace engine {

/// Fills described fields from a JSON object ({"_speed": 2, "_target": "Player/Hand"}). A field the object
/// does not name keeps its value. Every fault (wrong type, unknown enum member, unknown field, dangling
/// reference) is added to `problems` with the file and JSON path; the field then keeps its value.
class JsonFieldReader : public PlainFieldVisitor<JsonFieldReader> {
public:
    /// `fields` must outlive the reader. `scope` resolves scene references (none for data assets).
    JsonFieldReader(const nlohmann::json& fields, std::string file, std::string path,
                    ContentProblems& problems, const SceneScope* scope);

    /// Reads an object's fields through its class description (none when `type` is null), then reports
    /// the keys nothing read.
    void Read(Object& target, const TypeInfo* type);
    /// Treats a key of the top object as read elsewhere.
    void Skip(std::string_view key) { stack_.front().visited.push_back(key); }

    void EnumField(std::string_view name, long long& value, const EnumEntry* entries, size_t count) override;
    void SceneRefField(std::string_view name, RefSlot& slot, const TypeInfo* type, bool wantsObject) override;
    void AssetRefField(std::string_view name, RefSlot& slot, const TypeInfo* type) override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void EndArray() override;
    bool BeginStruct(std::string_view name) override;
    void EndStruct() override;
    bool IsReading() const override { return true; }

private:
    friend class PlainFieldVisitor<JsonFieldReader>;
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::vector<std::string_view> visited;  // keys read (views of the names the Describe passes)
    };

    /// Points a field that loads on first use at `contentPath` once its file names a fitting class;
    /// false when the file cannot tell (the caller loads it, which says why).
    bool Defer(std::string_view name, const std::string& contentPath, RefSlot& slot, const TypeInfo* type);
    /// The value of a field in the current object or list, or nullptr when absent.
    const nlohmann::json* Lookup(std::string_view name);
    /// The JSON pointer of a field of the current object or list (built only for messages and nesting).
    std::string PathOf(std::string_view name) const;
    void Problem(const std::string& path, std::string message);
    void ReportUnvisited(const Frame& frame);

    // Defined here: PlainFieldVisitor<JsonFieldReader> is instantiated wherever the reader is used.
    template <class T>
    void Plain(std::string_view name, T& value) {
        const nlohmann::json* j = Lookup(name);
        if (!j) return;
        std::string error;
        if (!JsonValues::Read(*j, value, error)) Problem(PathOf(name), error);
    }

    const std::string file_;
    ContentProblems& problems_;
    const SceneScope* scope_;
    std::vector<Frame> stack_;
};

}  // namespace engine
