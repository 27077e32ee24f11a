/*
 * Ties the StatsOverlay component to the string content names it by.
 */
#include "game/diagnostics/DiagnosticsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/diagnostics/StatsOverlay.h"

void RegisterDiagnosticsTypes() {
    engine::TypeRegistry::Register<StatsOverlay>("StatsOverlay");
}
