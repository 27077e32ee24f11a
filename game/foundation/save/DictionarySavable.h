#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "game/foundation/save/Savable.h"

/// One persisted dictionary, stored under "Dictionary" in insertion order. Keys are texts and are
/// stored exactly as given, so every key reads back unchanged.
template <class Key, class Value>
class DictionarySavable : public Savable {
    static_assert(std::is_same_v<Key, std::string>, "stored dictionaries are keyed by text");
    static_assert(std::is_same_v<Value, bool> || std::is_same_v<Value, int> ||
                      std::is_same_v<Value, std::string>,
                  "stored dictionary values are bool, int or string");

public:
    /// Plain lookup; raises nothing.
    bool TryGetValue(const Key& key, Value& value) const {
        const Value* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    size_t Count() const { return dictionary.size(); }

protected:
    DictionarySavable() = default;

    /// Adds a new entry (the key must not be present), then raises SavableChanged.
    void Add(const Key& key, Value value) {
        SPLAT_ASSERT(Find(key) == nullptr, "DictionarySavable::Add of a key already present");
        dictionary.emplace_back(key, std::move(value));
        RaiseChanged();
    }
    /// Removes the entry, then raises SavableChanged whether or not the key was present.
    void Remove(const Key& key) {
        std::erase_if(dictionary, [&](const auto& entry) { return entry.first == key; });
        RaiseChanged();
    }

    std::vector<std::pair<Key, Value>> dictionary;

private:
    const Value* Find(const Key& key) const {
        for (const auto& [k, v] : dictionary)
            if (k == key) return &v;
        return nullptr;
    }
    void WriteMembers(SavableElement& element) const override {
        std::vector<std::pair<std::string, SavableScalar>> out;
        for (const auto& [k, v] : dictionary) out.emplace_back(k, SavableScalar(v));
        element.dictionary = std::move(out);
    }
    void ReadMembers(const SavableElement& element) override {
        if (!element.dictionary) return;
        for (const auto& [k, stored] : *element.dictionary) {
            const Value* v = std::get_if<Value>(&stored);
            if (!v) throw SavableDocumentError("\"Dictionary\" entry \"" + k + "\" is of the wrong kind");
            // Straight into the dictionary: loading raises nothing; a repeated key keeps the last.
            bool replaced = false;
            for (auto& entry : dictionary)
                if (entry.first == k) entry.second = *v, replaced = true;
            if (!replaced) dictionary.emplace_back(k, *v);
        }
    }
};
