/*
 * Opens an analytics session in Awake when a key is found, then logs each AnalyticsEventInvoked,
 * the event GameAnalyticsManager raises, with its id and parameters.
 */
#include "game/services/analytics/FlurryAnalytics.h"

#include "engine/platform/AppInfo.h"
#include "game/foundation/keys/KeyManager.h"
#include "sdk/analytics/AnalyticsSdk.h"

void FlurryAnalytics::Awake() {
    KeyManager* keys = KeyManager::Instance();
    std::string apiKey = keys ? keys->Flurry().Key() : std::string();
    if (!apiKey.empty()) {
        auto& sdk = sdk::analytics::AnalyticsSdk::Instance();
        // Version and options are set before the session starts, and isInitialized turns true only
        // after StartSession has been called.
        sdk.SetVersionName(engine::AppInfo::Version());
        sdk::analytics::SessionOptions options;
        options.crashReporting = true;
        options.logging = true;
        options.logLevel = sdk::analytics::LogLevel::Verbose;
        options.messaging = true;
        options.includeBackgroundSessionsInMetrics = true;
        sdk.StartSession(options, apiKey);
        isInitialized = true;
    }
    // Subscribes with or without a key; without one, the check in the handler drops the events.
    subscriptions_.Subscribe<AnalyticsEventInvoked>(this, &FlurryAnalytics::OnAnalyticsEventInvoked);
}

void FlurryAnalytics::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e) {
    if (!isInitialized) return;
    sdk::analytics::AnalyticsSdk::Instance().LogEvent(e.EventId, e.Parameters);
}
