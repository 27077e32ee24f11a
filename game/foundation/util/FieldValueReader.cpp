/*
 * Collects an object's described fields as name and value copies, which Find then searches. Every
 * visited value passes through Put, which adds it to the innermost open array or, with none open,
 * to the top-level fields.
 */
#include "game/foundation/util/FieldValueReader.h"

#include <algorithm>
#include <cctype>

namespace {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::optional<FieldValue> FieldValueReader::Find(std::string_view name) const {
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if (it->name == name) return it->value;
    for (const Named& field : fields_)
        if (EqualsIgnoringCase(field.name, name)) return field.value;
    return std::nullopt;
}

void FieldValueReader::EnumField(std::string_view name, long long& value, const engine::EnumEntry* entries,
                                 size_t count) {
    // The name stays empty unless an entry matches; the first match wins.
    EnumValue out{"", value};
    for (size_t i = 0; i < count; ++i)
        if (entries[i].value == value) {
            out.name = std::string(entries[i].name);
            break;
        }
    Put(name, std::move(out));
}

bool FieldValueReader::BeginArray(std::string_view name, size_t&) {
    open_.push_back({std::string(name), {}});
    return true;
}

void FieldValueReader::EndArray() {
    // The array is taken off the stack before Put, so a nested list lands in its parent array and
    // an outer one becomes a field.
    OpenArray done = std::move(open_.back());
    open_.pop_back();
    Put(done.name, std::move(done.elements));
}

void FieldValueReader::Put(std::string_view name, FieldValue value) {
    // Array elements are kept by position, without their names.
    if (open_.empty())
        fields_.push_back({std::string(name), std::move(value)});
    else
        open_.back().elements.push_back(std::move(value));
}
