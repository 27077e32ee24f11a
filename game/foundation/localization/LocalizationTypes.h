#pragma once

/// Registers LocalizeText with the type registry, so content files can name it.
void RegisterLocalizationTypes();
