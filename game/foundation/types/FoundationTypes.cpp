/*
 * Runs the foundation's registration functions in turn: data types, key store, then localization.
 */
#include "game/foundation/types/FoundationTypes.h"

#include "game/foundation/data/FoundationDataTypes.h"
#include "game/foundation/keys/KeyStoreTypes.h"
#include "game/foundation/localization/LocalizationTypes.h"

void RegisterFoundationTypes() {
    RegisterFoundationDataTypes();
    RegisterKeyStoreTypes();
    RegisterLocalizationTypes();
}
