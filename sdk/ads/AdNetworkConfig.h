#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/FieldVisitor.h"

namespace adsdk {

/// One made-up advertisement the simulated network serves: a headline, a line of text (both text keys
/// the host translates) and the card's colour.
struct AdCreative {
    std::string headline;
    std::string body;
    engine::Color color{0.2f, 0.6f, 1.0f, 1};

    template <class V>
    void Describe(V& v) {
        v("headline", headline);
        v("body", body);
        v("color", color);
    }
};

/// How the simulated ad network behaves and how its screens look. The SDK runs on a copy that the
/// developer screens change (offline, fill rate, latency).
struct AdNetworkConfig {
    /// Seconds from InitializeSdk until the initialized callback (counted only while online).
    float initializationLatency = 1;
    /// A load takes a uniform random time in [minLoadLatency, maxLoadLatency] seconds.
    float minLoadLatency = 0.5f;
    float maxLoadLatency = 2;
    /// Chance in [0, 1] that a load finds an ad; the rest fail with "no fill".
    float fillRate = 0.9f;
    /// Without a connection every load fails at once and initialisation waits.
    bool offline = false;
    /// Seconds a shown ad plays; a rewarded ad pays out once its time has run.
    float interstitialDuration = 5;
    float rewardedDuration = 10;
    /// Seconds before a shown ad offers its close button.
    float closeButtonDelay = 3;
    /// Canvas sorting order of the overlays (above every game canvas).
    int sortingOrder = 1000;
    engine::Color backdropColor{0.05f, 0.05f, 0.1f, 0.96f};
    engine::Color barColor{1, 0.8f, 0.2f, 1};
    engine::Color buttonColor{1, 1, 1, 0.95f};
    engine::Color buttonTextColor{0.1f, 0.1f, 0.15f, 1};
    engine::Color textColor = engine::Color::White();
    std::vector<AdCreative> creatives;
    /// Text keys of the SDK's own labels; {0} is a number of seconds where one is shown.
    std::string adBadgeText = "AdsSdk/AdBadge";
    std::string rewardInText = "AdsSdk/RewardIn";
    std::string rewardEarnedText = "AdsSdk/RewardEarned";
    std::string closeInText = "AdsSdk/CloseIn";
    std::string closeText = "AdsSdk/Close";
    std::string callToActionText = "AdsSdk/CallToAction";
    std::string debuggerTitleText = "AdsSdk/DebuggerTitle";
    std::string offlineText = "AdsSdk/Offline";
    std::string fillRateText = "AdsSdk/FillRate";
    std::string latencyText = "AdsSdk/Latency";

    template <class V>
    void Describe(V& v) {
        v("initializationLatency", initializationLatency);
        v("minLoadLatency", minLoadLatency);
        v("maxLoadLatency", maxLoadLatency);
        v("fillRate", fillRate);
        v("offline", offline);
        v("interstitialDuration", interstitialDuration);
        v("rewardedDuration", rewardedDuration);
        v("closeButtonDelay", closeButtonDelay);
        v("sortingOrder", sortingOrder);
        v("backdropColor", backdropColor);
        v("barColor", barColor);
        v("buttonColor", buttonColor);
        v("buttonTextColor", buttonTextColor);
        v("textColor", textColor);
        v("creatives", creatives);
        v("adBadgeText", adBadgeText);
        v("rewardInText", rewardInText);
        v("rewardEarnedText", rewardEarnedText);
        v("closeInText", closeInText);
        v("closeText", closeText);
        v("callToActionText", callToActionText);
        v("debuggerTitleText", debuggerTitleText);
        v("offlineText", offlineText);
        v("fillRateText", fillRateText);
        v("latencyText", latencyText);
    }
};

}  // namespace adsdk
