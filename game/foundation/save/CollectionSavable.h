#pragma once
#include <string>
#include <vector>

#include "game/foundation/save/DictionarySavable.h"

/// The unlocked collectibles, by unique id (the stored value is always true).
class CollectionSavable : public DictionarySavable<std::string, bool> {
public:
    CollectionSavable() = default;
    /// True when the id is present (the stored flag is not looked at).
    bool IsUnlocked(const std::string& uniqueId) const {
        bool ignored = false;
        return TryGetValue(uniqueId, ignored);
    }
    /// The unlocked ids, the earliest unlock first (the stored order is the order of the unlocks).
    std::vector<std::string> UnlockedIds() const {
        std::vector<std::string> ids;
        for (const auto& entry : dictionary) ids.push_back(entry.first);
        return ids;
    }
    /// Adds the id unless already unlocked (then nothing is raised).
    void Unlock(const std::string& uniqueId) {
        if (!IsUnlocked(uniqueId)) Add(uniqueId, true);
    }
};
