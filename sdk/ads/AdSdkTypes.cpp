/*
 * Turns ad formats and unit states into the fixed names used in log lines and on the debugger
 * screen.
 */
#include "sdk/ads/AdSdkTypes.h"

namespace adsdk {

std::string_view FormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

std::string_view StateName(AdUnitState state) {
    switch (state) {
        case AdUnitState::NotLoaded:
            return "NotLoaded";
        case AdUnitState::Loading:
            return "Loading";
        case AdUnitState::Ready:
            return "Ready";
        case AdUnitState::Showing:
            return "Showing";
        case AdUnitState::Failed:
            return "Failed";
    }
    // Reached only by a value outside the named states.
    return "";
}

}  // namespace adsdk
