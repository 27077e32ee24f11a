#pragma once
#include "engine/scene/Asset.h"
#include "sdk/ads/AdNetworkConfig.h"

namespace adsdk {

/// The network's configuration as a data asset (fields as in AdNetworkConfig).
class AdNetworkSettings : public engine::Asset {
public:
    AdNetworkConfig config;

    template <class V>
    void Describe(V& v) {
        config.Describe(v);
    }
};

}  // namespace adsdk
