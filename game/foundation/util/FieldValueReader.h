#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/PlainFieldVisitor.h"
#include "game/foundation/util/FieldValue.h"

/// Copies the described fields of one object, at the top level of its Describe, with their values.
class FieldValueReader final : public engine::PlainFieldVisitor<FieldValueReader> {
public:
    struct Named {
        std::string name;
        FieldValue value;
    };

    /// The field named `name`: the last one of exactly that name (a Describe lists its base class's
    /// fields first, so the last is the most derived class's), else the first whose name matches
    /// ignoring case; none when nothing matches.
    std::optional<FieldValue> Find(std::string_view name) const;
    const std::vector<Named>& Fields() const { return fields_; }

    void EnumField(std::string_view name, long long& value, const engine::EnumEntry* entries,
                   size_t count) override;
    void SceneRefField(std::string_view name, engine::RefSlot& slot, const engine::TypeInfo*, bool) override {
        Put(name, slot.Get());
    }
    void AssetRefField(std::string_view name, engine::RefSlot& slot, const engine::TypeInfo*) override {
        Put(name, slot.Get());
    }
    bool BeginArray(std::string_view name, size_t& count) override;
    void EndArray() override;
    bool BeginStruct(std::string_view name) override {
        Put(name, std::monostate{});
        return false;
    }
    void EndStruct() override {}
    bool IsReading() const override { return false; }

private:
    friend class engine::PlainFieldVisitor<FieldValueReader>;
    template <class T>
    void Plain(std::string_view name, T& value) {
        Put(name, value);
    }
    void Put(std::string_view name, FieldValue value);

    struct OpenArray {
        std::string name;
        FieldList elements;
    };
    std::vector<Named> fields_;
    std::vector<OpenArray> open_;
};
