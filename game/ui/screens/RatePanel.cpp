/*
 * Schedules a rating prompt when a due level is completed and shows it when the level summary
 * ends. Two paths share the showScheduled flag: the star panel, which Submit turns into a mail or
 * a store link, and the system review, which PrepareReview requests ahead and LaunchReview opens.
 */
#include "game/ui/screens/RatePanel.h"

#include <cstdio>
#include <memory>

#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/Prefs.h"
#include "sdk/review/ReviewService.h"

void RatePanel::Awake() {
    // Captures i by value, so each star keeps its own index: the first star sets rating 1.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->OnClick().AddListener([this, i] { SetRating(static_cast<int>(i) + 1); });
    if (rateSubmitButton) rateSubmitButton->OnClick().AddListener([this] { SubmitClicked(); });
    if (rateDeclineButton) rateDeclineButton->OnClick().AddListener([this] { DeclineClicked(); });
    subscriptions_.Subscribe<LevelFinished>(this, &RatePanel::OnLevelFinished);
    subscriptions_.Subscribe<LevelSummaryFinished>(this, &RatePanel::OnLevelSummaryFinished);
}

// Doubles from 1 until n is reached or passed: 8 is hit exactly and is due, while 12 is passed at
// 16 and is not. The 64-bit type matters for n above 2^30, where the next doubling would overflow
// an int.
bool RatePanel::IsDue(int n) const {
    if (n < initialLevel || n < 1) return false;
    long long power = 1;
    while (power < n) power *= 2;
    return power == n && Prefs::GetInt(RatedKey, 0) != 1;
}

void RatePanel::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Completed || !IsDue(e.DisplayIndex())) return;
    // Set before the request is ready, so the later summary knows a prompt is due.
    showScheduled = true;
    if (useSystemReviewAPI && !systemReviewAPIRequestPrepared && !preparing_)
        StartRoutine(PrepareReview(false));
}

void RatePanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    if (!showScheduled) return;
    if (!useSystemReviewAPI) {
        showScheduled = false;
        Show(true);
    } else if (systemReviewAPIRequestPrepared) {
        showScheduled = false;
        StartRoutine(LaunchReview());
    }
    // Otherwise the prompt stays due until a later summary finds the request prepared.
}

engine::Routine RatePanel::PrepareReview(bool launchWhenReady) {
    if (!reviewManager) reviewManager = &sdk::review::ReviewService::Instance();
    preparing_ = true;
    // Shared with the callback, so the slot it writes to stays alive even if this routine is gone
    // by then.
    auto result = std::make_shared<std::optional<sdk::review::ReviewRequest>>();
    reviewManager->RequestReviewFlow([result](const sdk::review::ReviewRequest& r) { *result = r; });
    while (!*result) co_await engine::WaitForNextFrame{};
    preparing_ = false;
    if ((*result)->error) co_return;  // nothing prepared: the next due level tries again
    reviewInfo = (*result)->token;
    systemReviewAPIRequestPrepared = true;
    if (launchWhenReady) StartRoutine(LaunchReview());
}

engine::Routine RatePanel::LaunchReview() {
    auto done = std::make_shared<bool>(false);
    reviewManager->LaunchReviewFlow(reviewInfo.value_or(""), [done] { *done = true; });
    while (!*done) co_await engine::WaitForNextFrame{};
    reviewInfo.reset();
    systemReviewAPIRequestPrepared = false;
}

void RatePanel::Show(bool shouldAnimate) {
    // Clears the stars of an earlier showing before the panel appears.
    SetRating(0);
    Panel::Show(shouldAnimate);
}

void RatePanel::SetRating(int rating) {
    currentRating = rating;
    // A rating of 3 enables fills 0, 1 and 2; a rating of 0 disables them all.
    for (size_t i = 0; i < starFills.size(); ++i)
        if (starFills[i]) starFills[i]->SetEnabled(static_cast<int>(i) < rating);
}

void RatePanel::SubmitClicked() {
    Prefs::SetInt(RatedKey, 1);
    Submit();
    Hide(true);
}

void RatePanel::DeclineClicked() {
    Hide(true);
}

void RatePanel::Submit() {
    // A submit without a chosen star has rating 0 and also takes the mail path.
    if (currentRating < 4)
        engine::UrlOpener::Open(
            SupportMailLink(SupportEmail ? SupportEmail->Value : "", engine::AppInfo::ProductName()));
    else
        engine::UrlOpener::Open("market://details?id=" + engine::AppInfo::Identifier());
    RatingSubmitted(currentRating).Invoke();
}

std::string RatePanel::EncodeForMail(const std::string& text) {
    std::string out;
    // The unsigned type keeps bytes above 127 from being sign-extended for the hex format, so the
    // UTF-8 letter é becomes %C3%A9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";  // form encoding's "+", which mail clients would show as a plus
        } else {
            // Room for the percent sign, two digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string RatePanel::SupportMailLink(const std::string& address, const std::string& productName) {
    // The product name "Foo" gives the subject "Foo%20Feedback".
    return "mailto:" + address + "?subject=" + EncodeForMail(productName + " Feedback") +
           "&body=" + EncodeForMail("Send us some feedback.");
}
