/*
 * Loads its savables before subscribing, then stores the whole list on a savable's change and
 * replaces it on PrefsChanged, so pointers obtained earlier no longer belong to the set.
 */
#include "game/foundation/save/SavableSet.h"

SavableSet::SavableSet(std::string key) : serializer(std::move(key)) {
    savables = serializer.Deserialize();
    subscriptions_.Subscribe<SavableChanged>(this, &SavableSet::OnSavableChanged);
    subscriptions_.Subscribe<PrefsChanged>(this, &SavableSet::OnPrefsChanged);
}

void SavableSet::OnSavableChanged(const SavableChanged&) {
    serializer.Serialize(savables);
}

void SavableSet::OnPrefsChanged(const PrefsChanged&) {
    savables = serializer.Deserialize();
}
