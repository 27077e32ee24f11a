/*
 * Forwards to the one shared preference store, adding booleans kept as the ints 1 and 0 and an
 * event after deletions. The setters here raise no event, and requesting a save is a separate call
 * that callers make after their writes.
 */
#include "game/foundation/save/Prefs.h"

#include "engine/platform/PreferenceStore.h"
#include "game/foundation/events/SaveEvents.h"

namespace {
engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Shared();
}
}  // namespace

void Prefs::Save() {
    Store().RequestSave();
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool Prefs::GetBool(const std::string& key, bool defaultValue) {
    // A stored 2 reads as false even when the default is true; the default is turned into an int
    // first so that it passes the same comparison.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void Prefs::SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
bool Prefs::HoldsString(const std::string& key) {
    return Store().Holds<std::string>(key);
}
bool Prefs::HoldsInt(const std::string& key) {
    return Store().Holds<int>(key);
}

void Prefs::Delete(const std::string& key) {
    Store().DeleteKey(key);
    // Raised after the deletion because SavableSet answers it by reading the store again.
    PrefsChanged().Invoke();
}

void Prefs::DeleteAll() {
    Store().DeleteAll();
    PrefsChanged().Invoke();
}
