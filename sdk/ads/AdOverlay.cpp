/*
 * Builds the screen of one ad and drives it from a single running time. The constructor creates
 * the widgets once; each Advance then adds to elapsed_, and Refresh derives the bar, the countdown
 * and the close button from it. A click does no more than set a shared flag, which the owner polls
 * through CloseClicked before it destroys the overlay. The widgets are held as Refs and checked
 * before use, since the scene can remove them first. The settings are held by reference and must
 * outlive the overlay.
 */
#include "sdk/ads/AdOverlay.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/SdkUi.h"

namespace adsdk {

namespace {
constexpr engine::Color BadgeColor{1, 0.8f, 0.2f, 1};
constexpr engine::Color TrackColor{1, 1, 1, 0.2f};
constexpr engine::Color CardTextColor = engine::Color::White();
}  // namespace

// The duration is fixed here, while closeButtonDelay is read from the settings at each refresh, so
// changing that one also affects an ad already on screen. The closing Refresh sets the close
// button's state and the texts before any time has passed.
AdOverlay::AdOverlay(engine::Scene& scene, const AdNetworkConfig& settings, const TextLookup& texts,
                     AdFormat format, AdInfo info, const AdCreative& creative)
    : settings_(settings),
      texts_(texts),
      format_(format),
      info_(std::move(info)),
      duration_(format == AdFormat::Rewarded ? settings.rewardedDuration : settings.interstitialDuration) {
    Build(scene, creative);
    Refresh();
}

// If the scene has already removed the root, the Ref gives null and there is nothing left to
// destroy.
AdOverlay::~AdOverlay() {
    if (engine::SceneObject* root = root_.Get()) root->GetScene().Destroy(*root);
}

void AdOverlay::Advance(float seconds) {
    elapsed_ += seconds;
    Refresh();
}

// The delay applies to both formats, so a rewarded ad whose delay is shorter than its duration can
// be closed before the reward is earned.
bool AdOverlay::CloseOffered() const {
    return elapsed_ >= settings_.closeButtonDelay;
}

// A vanished root counts as a click; otherwise the owner would wait forever for a button that no
// longer exists.
bool AdOverlay::CloseClicked() const {
    return *clicked_ || !root_;
}

void AdOverlay::Build(engine::Scene& scene, const AdCreative& creative) {
    engine::SceneObject& root = SdkUi::MakeScreen(
        scene, format_ == AdFormat::Rewarded ? "RewardedAd" : "InterstitialAd", settings_.sortingOrder);
    root_ = &root;
    engine::Scene::CreationBatch batch(scene);
    // The backdrop hangs on the root and not on the safe area, so it also covers the margins
    // outside it.
    SdkUi::AddImage(SdkUi::MakeRect(root, "Backdrop", {0, 0}, {1, 1}), settings_.backdropColor, true);
    engine::RectTransform& safe = SdkUi::MakeRect(root, "SafeArea", {0, 0}, {1, 1});
    safe_ = &safe;
    BuildTopBar(safe.GetSceneObject());
    BuildCard(safe.GetSceneObject(), creative);
    BuildProgressBar(safe.GetSceneObject());
}

void AdOverlay::BuildTopBar(engine::SceneObject& safe) {
    engine::RectTransform& badge = SdkUi::MakeRect(safe, "Badge", {0, 1}, {0, 1}, {48, -128}, {188, -48});
    SdkUi::AddImage(badge, BadgeColor);
    SdkUi::AddText(SdkUi::MakeRect(badge.GetSceneObject(), "Label", {0, 0}, {1, 1}),
                   texts_(settings_.adBadgeText), 44, settings_.buttonTextColor);
    // Stretches between its neighbours: it starts at 216, 28 units after the badge ends at 188,
    // and stops at -320, 32 units before the close button begins at -288.
    engine::RectTransform& countdown =
        SdkUi::MakeRect(safe, "Countdown", {0, 1}, {1, 1}, {216, -128}, {-320, -48});
    countdown_ = &SdkUi::AddText(countdown, "", 44, settings_.textColor, engine::TextAnchor::MiddleLeft);
    engine::RectTransform& close = SdkUi::MakeRect(safe, "Close", {1, 1}, {1, 1}, {-288, -136}, {-48, -40});
    // The handler holds its own share of the flag instead of this, so it stays valid even if the
    // button outlives the overlay.
    std::shared_ptr<bool> clicked = clicked_;
    closeButton_ = &SdkUi::MakeButton(close, texts_(settings_.closeText), settings_.buttonColor,
                                      settings_.buttonTextColor, 44, [clicked] { *clicked = true; });
}

void AdOverlay::BuildCard(engine::SceneObject& safe, const AdCreative& creative) {
    engine::RectTransform& card =
        SdkUi::MakeRect(safe, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {-450, -520}, {450, 560});
    SdkUi::AddImage(card, creative.color);
    engine::SceneObject& c = card.GetSceneObject();
    SdkUi::AddText(SdkUi::MakeRect(c, "Headline", {0, 0.55f}, {1, 0.9f}, {60, 0}, {-60, 0}),
                   texts_(creative.headline), 96, CardTextColor);
    SdkUi::AddText(SdkUi::MakeRect(c, "Body", {0, 0.3f}, {1, 0.55f}, {60, 0}, {-60, 0}),
                   texts_(creative.body), 52, CardTextColor, engine::TextAnchor::UpperCenter);
    // The call to action of a real ad; the test network's ads lead nowhere.
    engine::RectTransform& action =
        SdkUi::MakeRect(c, "CallToAction", {0.5f, 0}, {0.5f, 0}, {-280, 90}, {280, 220});
    SdkUi::AddImage(action, CardTextColor);
    SdkUi::AddText(SdkUi::MakeRect(action.GetSceneObject(), "Label", {0, 0}, {1, 1}),
                   texts_(settings_.callToActionText), 56, creative.color);
    // Placed under the safe area, not the card: its top edge at -540 lies 20 units below the
    // card's bottom edge at -520.
    SdkUi::AddText(SdkUi::MakeRect(safe, "Network", {0.5f, 0.5f}, {0.5f, 0.5f}, {-450, -600}, {450, -540}),
                   info_.network, 36, settings_.textColor);
}

void AdOverlay::BuildProgressBar(engine::SceneObject& safe) {
    engine::RectTransform& track =
        SdkUi::MakeRect(safe, "Progress", {0.5f, 0}, {0.5f, 0}, {-450, 120}, {450, 144});
    SdkUi::AddImage(track, TrackColor);
    // The fill rect spans the whole track; progress shows through the fill amount, not through the
    // rect's size.
    engine::RectTransform& fill = SdkUi::MakeRect(track.GetSceneObject(), "Fill", {0, 0}, {1, 1});
    engine::Image& image = SdkUi::AddImage(fill, settings_.barColor);
    image.SetType(engine::Image::Type::Filled);
    image.SetFillMethod(engine::Image::FillMethod::Horizontal);
    progress_ = &image;
}

void AdOverlay::Refresh() {
    if (safe_) SdkUi::FitToSafeArea(*safe_);
    float left = duration_ - elapsed_;
    // Rounding up keeps the count at 1 until the time has fully run: 2.1 s left shows 3, 0.2 s
    // shows 1. Past the end the value is held at 0.
    int seconds = static_cast<int>(std::ceil(left > 0 ? left : 0));
    // A duration of zero or less shows a full bar and avoids the division.
    if (progress_) progress_->SetFillAmount(duration_ > 0 ? elapsed_ / duration_ : 1);
    if (closeButton_) closeButton_->GetSceneObject().SetActive(CloseOffered());
    if (!countdown_) return;
    // The order of the cases matters: an earned reward replaces the reward countdown.
    // Interstitials count down to the close button, not to the ad's end: with a delay of 5 s and
    // 3.2 s elapsed, the text gets 2.
    if (RewardEarned())
        countdown_->SetText(texts_(settings_.rewardEarnedText));
    else if (format_ == AdFormat::Rewarded)
        countdown_->SetText(Format(settings_.rewardInText, seconds));
    else if (!CloseOffered())
        countdown_->SetText(Format(settings_.closeInText,
                                   static_cast<int>(std::ceil(settings_.closeButtonDelay - elapsed_))));
    else
        countdown_->SetText("");
}

// Replaces the first {0} in the translated text, so "Close in {0}" with 3 becomes "Close in 3". A
// text without the placeholder comes back unchanged.
std::string AdOverlay::Format(const std::string& key, int seconds) const {
    std::string text = texts_(key);
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

}  // namespace adsdk
