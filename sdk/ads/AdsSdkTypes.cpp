/*
 * Binds the settings asset class to the name the type registry knows it by.
 */
#include "sdk/ads/AdsSdkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ads/AdNetworkSettings.h"

namespace adsdk {

void RegisterAdsSdkTypes() {
    engine::TypeRegistry::Register<AdNetworkSettings>("AdNetworkSettings");
}

}  // namespace adsdk
