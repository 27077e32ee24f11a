#include "game/foundation/save/SavableSet.h"

SavableSet::SavableSet(std::string key) : serializer(std::move(key)) {
    savables = serializer.Deserialize();
    SavableChanged::AddListener(this, &SavableSet::OnSavableChanged);
    PrefsChanged::AddListener(this, &SavableSet::OnPrefsChanged);
}

SavableSet::~SavableSet() {
    SavableChanged::RemoveListener(this, &SavableSet::OnSavableChanged);
    PrefsChanged::RemoveListener(this, &SavableSet::OnPrefsChanged);
}

void SavableSet::OnSavableChanged(const SavableChanged&) {
    serializer.Serialize(savables);
}

void SavableSet::OnPrefsChanged(const PrefsChanged&) {
    savables = serializer.Deserialize();
}
