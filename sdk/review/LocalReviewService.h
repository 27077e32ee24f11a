#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "sdk/core/SdkCall.h"
#include "sdk/review/ReviewService.h"

namespace sdk::review {

/// Stand-in for the store's review service. Records "RequestReviewFlow" and "LaunchReviewFlow" [token].
/// A request ends on the next frame with a fresh token (or an error after FailNextRequest). A launch with
/// a token from a request shows the store's overlay (a card with five stars and "Not now" over a dimmed
/// screen, from content/sdk/ReviewOverlay.json) until the player taps a star or "Not now", or Dismiss is
/// called; a token that is unknown or already used ends at once without a dialog, as a store does.
class LocalReviewService : public ReviewService, public CallRecorder {
public:
    static constexpr const char* OverlayTemplate = "sdk/ReviewOverlay.json";

    /// Takes its dialog down with it, so no button is left calling into a service that is gone.
    ~LocalReviewService() override;

    void RequestReviewFlow(std::function<void(const ReviewRequest&)> done) override;
    void LaunchReviewFlow(const std::string& token, std::function<void()> done) override;

    void FailNextRequest() { failNext_ = true; }
    bool IsShowing() const { return static_cast<bool>(overlay_); }
    /// Closes the dialog as the player would.
    void Dismiss();

private:
    void ShowOverlay();

    bool failNext_ = false;
    int issued_ = 0;
    std::string openToken_;  // issued and not yet used
    std::function<void()> onClosed_;
    engine::Ref<engine::SceneObject> overlay_;
};

}  // namespace sdk::review
