#pragma once
#include <string_view>

#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/keys/MobileKeyPair.h"
#include "game/foundation/keys/UniversalKey.h"

/// The outside services' keys and ids, scrambled, in one asset of the resources folder
/// "KeyManagement". A service reads `KeyManager::Instance()->Flurry().Key()`; an empty key means the
/// service is not configured. Plain keys are never logged.
class KeyManager : public AssetSingleton<KeyManager> {
public:
    static constexpr std::string_view ResourcesFolder = "KeyManagement";

    const UniversalKey& LocalizationGameSheet() const { return localizationGameSheet; }
    const MobileKeyPair& Flurry() const { return flurry; }
    const MobileKeyPair& NoAds() const { return noAds; }
    const UniversalKey& AppLovinSDK() const { return appLovinSDK; }
    const MobileKeyPair& AppLovinInterstitial() const { return appLovinInterstitial; }
    const MobileKeyPair& AppLovinRewarded() const { return appLovinRewarded; }
    const UniversalKey& AppsFlyer() const { return appsFlyer; }
    const UniversalKey& AppStoreAppId() const { return appStoreAppId; }

    template <class V>
    void Describe(V& v) {
        v("localizationGameSheet", localizationGameSheet);
        v("flurry", flurry);
        v("noAds", noAds);
        v("appLovinSDK", appLovinSDK);
        v("appLovinInterstitial", appLovinInterstitial);
        v("appLovinRewarded", appLovinRewarded);
        v("appsFlyer", appsFlyer);
        v("appStoreAppId", appStoreAppId);
    }

private:
    UniversalKey localizationGameSheet;
    MobileKeyPair flurry;
    MobileKeyPair noAds;
    UniversalKey appLovinSDK;
    MobileKeyPair appLovinInterstitial;
    MobileKeyPair appLovinRewarded;
    UniversalKey appsFlyer;
    UniversalKey appStoreAppId;
};
