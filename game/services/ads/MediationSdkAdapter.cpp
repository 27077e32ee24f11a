/*
 * Passes the game's mediation calls to the SDK and reduces the SDK's callbacks to handlers without
 * arguments. Installing builds the adapter, gives it to the application, adds a per-frame tick and
 * makes it current. Components that start the SDK on waking need this done first.
 */
#include "game/services/ads/MediationSdkAdapter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "sdk/ads/AdNetworkSettings.h"

namespace {

// Uses the packaged settings only when exactly one asset exists. With none, or with two or more,
// it logs the count and returns a default configuration instead of picking one.
adsdk::AdNetworkConfig PackagedConfig() {
    std::vector<adsdk::AdNetworkSettings*> found;
    for (engine::Asset* a : AssetLookup::FindAll(*engine::TypeInfoOf<adsdk::AdNetworkSettings>()))
        if (auto* s = dynamic_cast<adsdk::AdNetworkSettings*>(a)) found.push_back(s);
    if (found.size() == 1) return found[0]->config;
    engine::Log::Warning(
        "[MediationSdkAdapter] " + std::to_string(found.size()) +
        " AdNetworkSettings assets found, there must be one: the ad network runs on its defaults");
    return {};
}

}  // namespace

MediationSdkAdapter::MediationSdkAdapter(adsdk::AdNetworkConfig config) : sdk_(std::move(config)) {
    // Set in the constructor, so both ways of installing get localized texts.
    sdk_.SetTextLookup([](const std::string& key) { return LocalizationManager::Localize(key); });
}

MediationSdkAdapter& MediationSdkAdapter::Install(engine::Application& app) {
    return Install(app, PackagedConfig());
}

MediationSdkAdapter& MediationSdkAdapter::Install(engine::Application& app, adsdk::AdNetworkConfig config) {
    // The application owns the adapter, while the tick below and the current slot only refer to
    // it.
    auto& adapter = app.Own(std::make_unique<MediationSdkAdapter>(std::move(config)));
    // Unscaled time keeps the SDK moving while the game is paused with a time scale of 0.
    app.AddSystem(engine::FrameStage::Update,
                  [&adapter] { adapter.sdk_.Tick(engine::Time::UnscaledDeltaTime()); });
    SetCurrent(&adapter);
    return adapter;
}

void MediationSdkAdapter::SetInitializedCallback(std::function<void()> handler) {
    sdk_.SetSdkInitializedCallback(std::move(handler));
}

void MediationSdkAdapter::SetInterstitialCallbacks(InterstitialHandlers handlers) {
    // Each lambda keeps its own copy of a handler and tests it, so a handler left empty is
    // skipped.
    sdk_.SetInterstitialCallbacks({[h = handlers.loadFailed](const std::string&, const adsdk::AdError&) {
                                       if (h) h();
                                   },
                                   [h = handlers.hidden](const std::string&, const adsdk::AdInfo&) {
                                       if (h) h();
                                   }});
}

void MediationSdkAdapter::SetRewardedCallbacks(RewardedHandlers handlers) {
    // The lambdas are matched by position: load failed, hidden, then reward received.
    sdk_.SetRewardedCallbacks(
        {[h = handlers.loadFailed](const std::string&, const adsdk::AdError&) {
             if (h) h();
         },
         [h = handlers.hidden](const std::string&, const adsdk::AdInfo&) {
             if (h) h();
         },
         [h = handlers.receivedReward](const std::string&, const adsdk::AdReward&, const adsdk::AdInfo&) {
             if (h) h();
         }});
}
