/*
 * Ties the component to a fixed string, which content must spell exactly so.
 */
#include "game/foundation/localization/LocalizationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/foundation/localization/LocalizeText.h"

void RegisterLocalizationTypes() {
    engine::TypeRegistry::Register<LocalizeText>("LocalizeText");
}
