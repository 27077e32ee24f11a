#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/foundation/util/FieldValue.h"

/// Copies the described fields of one object, at the top level of its Describe, with their values.
class FieldValueReader final : public engine::FieldVisitor {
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

    void Field(std::string_view name, bool& value) override { Put(name, value); }
    void Field(std::string_view name, int& value) override { Put(name, value); }
    void Field(std::string_view name, float& value) override { Put(name, value); }
    void Field(std::string_view name, double& value) override { Put(name, value); }
    void Field(std::string_view name, std::string& value) override { Put(name, value); }
    void Field(std::string_view name, engine::Vector2& value) override { Put(name, value); }
    void Field(std::string_view name, engine::Vector3& value) override { Put(name, value); }
    void Field(std::string_view name, engine::Vector4& value) override { Put(name, value); }
    void Field(std::string_view name, engine::Color& value) override { Put(name, value); }
    void Field(std::string_view name, engine::Quaternion& value) override { Put(name, value); }
    void Field(std::string_view name, engine::Curve& value) override { Put(name, value); }
    void Field(std::string_view name, engine::LayerMask& value) override { Put(name, value); }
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
    void Put(std::string_view name, FieldValue value);

    struct OpenArray {
        std::string name;
        FieldList elements;
    };
    std::vector<Named> fields_;
    std::vector<OpenArray> open_;
};
