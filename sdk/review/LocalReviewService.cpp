/*
 * Imitates the store's two-step review: a request issues a token, and a launch spends it to show a
 * dialog. Completions are posted to the next frame, so a caller's callback does not run inside its
 * own call when an application is running. Every way of closing the dialog goes through Dismiss.
 */
#include "sdk/review/LocalReviewService.h"

#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "sdk/core/MainThread.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk::review {

namespace {
using Slot = ServiceSlot<ReviewService, LocalReviewService>;
}

ReviewService& ReviewService::Instance() {
    return Slot::Get();
}

void ReviewService::SetInstance(std::shared_ptr<ReviewService> service) {
    Slot::Set(std::move(service));
}

LocalReviewService::~LocalReviewService() {
    if (overlay_) overlay_->GetScene().DestroyImmediate(*overlay_);
}

void LocalReviewService::RequestReviewFlow(std::function<void(const ReviewRequest&)> done) {
    Record("RequestReviewFlow");
    ReviewRequest result;
    if (failNext_) {
        failNext_ = false;
        result.error = true;
    } else {
        result.token = "review-" + std::to_string(++issued_);
        // Only the newest token is valid: after "review-1" and "review-2" are issued, launching
        // with "review-1" ends without a dialog. A failed request leaves the earlier token usable.
        openToken_ = result.token;
    }
    MainThread::Post(1, [done = std::move(done), result] { done(result); });
}

void LocalReviewService::LaunchReviewFlow(const std::string& token, std::function<void()> done) {
    Record("LaunchReviewFlow", {token});
    if (token.empty() || token != openToken_ || overlay_) {
        MainThread::Post(1, std::move(done));
        return;
    }
    // Cleared before the dialog is shown, so each token opens at most one.
    openToken_.clear();
    onClosed_ = std::move(done);
    ShowOverlay();
    if (!overlay_) Dismiss();  // no dialog could be shown: the flow is over
}

void LocalReviewService::ShowOverlay() {
    auto* original = engine::AssetDatabase::Load<engine::Template>(OverlayTemplate);
    if (!original) return;
    engine::SceneObject* overlay = engine::Instantiate(*original);
    if (!overlay) return;
    overlay_ = engine::Ref<engine::SceneObject>(overlay);
    // Any button of the dialog (a star, "Not now") ends it.
    for (engine::Button* button : overlay->GetComponentsInChildren<engine::Button>())
        button->OnClick().AddListener([this] { Dismiss(); });
}

void LocalReviewService::Dismiss() {
    if (overlay_) overlay_->GetScene().Destroy(*overlay_);
    overlay_ = {};
    // The exchange empties onClosed_, so a second tap or a further Dismiss cannot run the caller's
    // callback twice.
    if (auto done = std::exchange(onClosed_, nullptr)) MainThread::Post(1, std::move(done));
}

}  // namespace sdk::review
