#pragma once

namespace adsdk {

/// Registers the SDK's data asset (AdNetworkSettings) with the type registry, so content can hold it.
void RegisterAdsSdkTypes();

}  // namespace adsdk
