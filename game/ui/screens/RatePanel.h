#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"

namespace sdk::review {
class ReviewService;
}

/// Asks for a rating after completed levels 4, 8, 16, ... (from `initialLevel`, powers of two) until the
/// player rated once: either the game's own star panel (four or five stars open the store page, fewer a
/// feedback mail) or, with `useSystemReviewAPI`, the store's in-app review dialog, prepared ahead and
/// launched when the level summary ends.
class RatePanel : public Panel {
public:
    static constexpr const char* RatedKey = "Rated";

    void Awake() override;
    void Show(bool shouldAnimate) override;

    /// Due for a completed level with this display number.
    bool IsDue(int levelNumber) const;
    void SetRating(int rating);
    int CurrentRating() const { return currentRating; }
    bool ShowScheduled() const { return showScheduled; }
    bool RequestPrepared() const { return systemReviewAPIRequestPrepared; }

    /// The feedback draft: "mailto:ADDRESS?subject=...&body=..." with spaces as %20.
    static std::string SupportMailLink(const std::string& address, const std::string& productName);
    /// Query encoding in which a space is "%20" (never "+") and a plus sign "%2B".
    static std::string EncodeForMail(const std::string& text);

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("SupportEmail", SupportEmail);
        v("rateSubmitButton", rateSubmitButton);
        v("rateDeclineButton", rateDeclineButton);
        v("stars", stars);
        v("starFills", starFills);
        v("initialLevel", initialLevel);
        v("useSystemReviewAPI", useSystemReviewAPI);
    }

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnLevelSummaryFinished(const LevelSummaryFinished& e);
    void SubmitClicked();
    void DeclineClicked();
    void Submit();
    engine::Routine PrepareReview(bool launchWhenReady);
    engine::Routine LaunchReview();

    engine::Ref<StringVariable> SupportEmail;  // address for low ratings
    engine::Ref<engine::Button> rateSubmitButton;
    engine::Ref<engine::Button> rateDeclineButton;
    std::vector<engine::Ref<engine::Button>> stars;       // star i sets the rating to i + 1
    std::vector<engine::Ref<engine::Graphic>> starFills;  // star i's filled graphic, shown while i < rating
    int initialLevel = 4;
    bool useSystemReviewAPI = false;
    bool systemReviewAPIRequestPrepared = false;
    bool showScheduled = false;
    int currentRating = 0;
    bool preparing_ = false;  // a preparation is under way: a second due level waits for it
    sdk::review::ReviewService* reviewManager = nullptr;  // the review client, on first use
    std::optional<std::string> reviewInfo;                // the prepared request's token
    EventSubscriptions subscriptions_;
};
