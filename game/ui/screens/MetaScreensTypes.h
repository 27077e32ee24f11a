#pragma once

/// Registers the summary, currency, revive, settings, policy and developer screens and their controls.
void RegisterMetaScreenTypes();
