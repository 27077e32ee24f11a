#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace adsdk {

enum class AdFormat { Interstitial, Rewarded };

/// Where an ad unit stands: nothing loaded, a load on its way, an ad ready to show, the ad on screen,
/// or the last load failed.
enum class AdUnitState { NotLoaded, Loading, Ready, Showing, Failed };

/// Error codes the network reports with a failed load.
enum class AdErrorCode {
    None = 0,
    NoFill = 204,
    NoNetwork = -1009,
    InvalidAdUnit = -5603,
    AlreadyLoading = -23
};

struct AdError {
    AdErrorCode code = AdErrorCode::None;
    std::string message;
};

/// What the SDK tells about a shown ad.
struct AdInfo {
    std::string adUnitId;
    std::string placement;
    std::string network;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct InterstitialCallbacks {
    std::function<void(const std::string& adUnitId, const AdError& error)> onLoadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& info)> onHidden;
};

struct RewardedCallbacks {
    std::function<void(const std::string& adUnitId, const AdError& error)> onLoadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& info)> onHidden;
    std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)>
        onReceivedReward;
};

std::string_view FormatName(AdFormat format);
std::string_view StateName(AdUnitState state);

}  // namespace adsdk
