/*
 * Ties the settings asset class to the name the type registry knows it by.
 */
#include "sdk/analytics/AnalyticsSdkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/analytics/AnalyticsSdkSettings.h"

namespace sdk::analytics {
void RegisterAnalyticsSdkTypes() {
    engine::TypeRegistry::Register<AnalyticsSdkSettings>("AnalyticsSdkSettings");
}
}  // namespace sdk::analytics
