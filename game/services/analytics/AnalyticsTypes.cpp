/*
 * Ties the analytics components to text names in the engine's type registry, then lets the
 * analytics SDK add its own types, so one call covers both.
 */
#include "game/services/analytics/AnalyticsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/services/analytics/AppsFlyerManager.h"
#include "game/services/analytics/BriskoManager.h"
#include "game/services/analytics/DailyActivityManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/services/analytics/FlurryAnalytics.h"
#include "game/services/analytics/GameAnalyticsManager.h"
#include "game/services/analytics/TemplateAnalyticsParameters.h"
#include "sdk/analytics/AnalyticsSdkTypes.h"

void RegisterAnalyticsTypes() {
    using engine::TypeRegistry;
    // Each string here equals its class name, but the two are separate: renaming a class leaves
    // its registered name as it was until the string is changed too.
    TypeRegistry::Register<GameAnalyticsManager>("GameAnalyticsManager");
    TypeRegistry::Register<TemplateAnalyticsParameters>("TemplateAnalyticsParameters");
    TypeRegistry::Register<FlurryAnalytics>("FlurryAnalytics");
    TypeRegistry::Register<DailyActivityManager>("DailyActivityManager");
    TypeRegistry::Register<BriskoManager>("BriskoManager");
    TypeRegistry::Register<AppsFlyerManager>("AppsFlyerManager");
    TypeRegistry::Register<FacebookManager>("FacebookManager");
    sdk::analytics::RegisterAnalyticsSdkTypes();
}
