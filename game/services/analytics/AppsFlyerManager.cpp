/*
 * Reads the keys, starts the attribution SDK once they suffice, and hands it this component as
 * listener. Results come back through the four callbacks, which log what they receive. The two
 * success callbacks also parse the text and drop the result.
 */
#include "game/services/analytics/AppsFlyerManager.h"

#include "engine/platform/Platform.h"
#include "game/foundation/keys/KeyManager.h"
#include "sdk/attribution/AttributionSdk.h"

using sdk::attribution::AttributionSdk;

void AppsFlyerManager::Start() {
    if (engine::Platform::IsEditor()) return;
    KeyManager* keys = KeyManager::Instance();
    std::string devKey = keys ? keys->AppsFlyer().Key() : std::string();
    std::string appId = keys ? keys->AppStoreAppId().Key() : std::string();
    const bool iOS = engine::Platform::Running() == engine::RuntimePlatform::IOS;
    // The app id matters on iOS alone: elsewhere a developer key is enough, and Init gets an empty
    // id.
    if (devKey.empty() || (iOS && appId.empty())) return;
    // The aliasing constructor shares the count of alive_ but points at this component, so
    // releasing the pointer never deletes the component.
    std::shared_ptr<sdk::attribution::ConversionDataListener> listener(alive_, this);
    AttributionSdk::Instance().Init(devKey, iOS ? appId : std::string(), listener);
    AttributionSdk::Instance().Start();
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    AttributionSdk::Instance().Log("onConversionDataSuccess", conversionData);
    AttributionSdk::Instance().CallbackStringToDictionary(conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    AttributionSdk::Instance().Log("onConversionDataFail", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    AttributionSdk::Instance().Log("onAppOpenAttribution", attributionData);
    AttributionSdk::Instance().CallbackStringToDictionary(attributionData);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    AttributionSdk::Instance().Log("onAppOpenAttributionFailure", error);
}
