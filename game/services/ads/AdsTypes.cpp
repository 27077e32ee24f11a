/*
 * Ties each advertising component class to the string name it is registered under, after letting
 * the ad SDK register its own types. Everything happens in one call, and the order of the lines is
 * the order of registration.
 */
#include "game/services/ads/AdsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/services/ads/AdsMessages.h"
#include "game/services/ads/AppLovinAds.h"
#include "game/services/ads/AppLovinDebugButton.h"
#include "game/services/ads/FakeAdButton.h"
#include "game/services/ads/FakeAdPanel.h"
#include "game/services/ads/FakeAdsToggle.h"
#include "game/services/ads/IAPManager.h"
#include "game/services/ads/IAPRestoreButton.h"
#include "game/services/ads/InterstitialAdPlacement.h"
#include "game/services/ads/NoAdsButton.h"
#include "sdk/ads/AdsSdkTypes.h"

void RegisterAdsTypes() {
    using engine::TypeRegistry;
    adsdk::RegisterAdsSdkTypes();
    // The name is written out separately from the class, so renaming the class alone leaves the
    // registered name as it was.
    TypeRegistry::Register<AppLovinAds>("AppLovinAds");
    TypeRegistry::Register<InterstitialAdPlacement>("InterstitialAdPlacement");
    // Panel is given as a second type here and for AdsMessages, the two classes whose headers show
    // them deriving from it.
    TypeRegistry::Register<FakeAdPanel, Panel>("FakeAdPanel");
    TypeRegistry::Register<FakeAdButton>("FakeAdButton");
    TypeRegistry::Register<FakeAdsToggle>("FakeAdsToggle");
    TypeRegistry::Register<AdsMessages, Panel>("AdsMessages");
    TypeRegistry::Register<NoAdsButton>("NoAdsButton");
    TypeRegistry::Register<IAPRestoreButton>("IAPRestoreButton");
    TypeRegistry::Register<IAPManager>("IAPManager");
    TypeRegistry::Register<AppLovinDebugButton>("AppLovinDebugButton");
}
