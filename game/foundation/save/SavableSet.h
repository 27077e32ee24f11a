#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"
#include "game/foundation/save/SavableSetSerializer.h"

/// A set of savables of different classes, stored as one document under one key. Every
/// SavableChanged (of any set) rewrites the document; PrefsChanged reloads the set from the store.
class SavableSet {
public:
    explicit SavableSet(std::string key);
    SavableSet(const SavableSet&) = delete;
    SavableSet& operator=(const SavableSet&) = delete;

    /// The first savable of class T (or derived), created at its default and written when absent.
    template <class T>
    std::shared_ptr<T> Get() {
        for (const auto& savable : savables)
            if (auto found = std::dynamic_pointer_cast<T>(savable)) return found;
        auto created = std::make_shared<T>();
        savables.push_back(created);
        serializer.Serialize(savables);
        return created;
    }

    /// In set order: document order of the loaded ones, then those created later.
    const std::vector<std::shared_ptr<Savable>>& Savables() const { return savables; }

private:
    void OnSavableChanged(const SavableChanged& e);
    void OnPrefsChanged(const PrefsChanged& e);

    SavableSetSerializer serializer;
    std::vector<std::shared_ptr<Savable>> savables;
    EventSubscriptions subscriptions_;  // last: it ends first, before the set it writes
};
