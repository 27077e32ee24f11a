/*
 * Drives the rating prompt with level and summary events and checks when it appears, what a
 * submitted rating opens and how the store's review flow takes the place of the star panel. A
 * completed level can make the prompt due, and the end of the summary then shows it, so the two
 * events are raised in that order. The fixture builds the panel in code and collects opened links
 * and submitted ratings in lists. The rated flag is kept in Prefs and outlives a panel, so a test
 * that submits repeatedly has to delete it between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/Prefs.h"
#include "game/ui/screens/RatePanel.h"
#include "sdk/review/LocalReviewService.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

// Keeps pointers to the widgets of the panel built last. A second MakeRate in the same test
// replaces them, so a press on submit or decline goes to the newest panel.
class RatePanelTest : public test::ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        // Takes the place of the real launcher: the last argument is recorded as the link, and
        // true reports a successful launch.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // The instance is shared with the fixture, which keeps the concrete type so that tests can
        // read the calls, fail a request or dismiss the dialog.
        sdk::review::ReviewService::SetInstance(review);
        RatingSubmitted::AddListener(EventHandler<RatingSubmitted>::Bind(
            this, [this](const RatingSubmitted& e) { ratings.push_back(e.Rating); }));
        email->Value = "help@splatstudio.example";
    }
    void TearDown() override {
        // Removal passes no callback, so it relies on the handler being matched by its owner. The
        // listener captures this fixture and must be gone before the fixture is destroyed.
        RatingSubmitted::RemoveListener(EventHandler<RatingSubmitted>::Bind(this, nullptr));
        ScreensWorld::TearDown();
    }
    // Builds a panel with five stars and sets its fields by name before the first Step, so the
    // panel starts with everything bound. With the default initialLevel the first prompt is due at
    // level 4.
    RatePanel& MakeRate(bool useSystemReviewAPI, int initialLevel = 4) {
        RatePanel& p = MakePanel<RatePanel>("Rate", [&](RatePanel& panel, engine::SceneObject& content) {
            std::vector<engine::Ref<engine::Button>> starButtons;
            std::vector<engine::Ref<engine::Graphic>> fills;
            for (int i = 0; i < 5; ++i) {
                // The stars are created before Submit and Decline, an order PressStar depends on.
                // The names count from one, Star1 to Star5.
                engine::Button& star = MakeButton("Star" + std::to_string(i + 1), content);
                starButtons.emplace_back(&star);
                fills.emplace_back(MakeObject("Fill", &star.GetTransform()).AddComponent<engine::Image>());
            }
            submit = &MakeButton("Submit", content);
            decline = &MakeButton("Decline", content);
            test::SetField(panel, "stars", starButtons);
            test::SetField(panel, "starFills", fills);
            test::SetField(panel, "rateSubmitButton", engine::Ref<engine::Button>(submit));
            test::SetField(panel, "rateDeclineButton", engine::Ref<engine::Button>(decline));
            test::SetField(panel, "SupportEmail", engine::Ref<StringVariable>(email.get()));
            test::SetField(panel, "useSystemReviewAPI", useSystemReviewAPI);
            test::SetField(panel, "initialLevel", initialLevel);
            fillImages = fills;
        });
        Step();
        return p;
    }
    /// A completed level with this display number and the end of its summary.
    void CompleteLevel(int number, LevelResult result = LevelResult::Completed) {
        // The event carries a zero-based index: display number 4 is sent as 3.
        LevelFinished(number - 1, result, 100).Invoke();
        LevelSummaryFinished().Invoke();
        // Half a second lets the panel finish appearing, or a review request complete, before the
        // test looks.
        StepSeconds(0.5f);
    }
    void PressStar(RatePanel& p, int star) {
        // Stars count from one and come first among the panel's buttons, so star 3 is index 2.
        // Zero is not a valid argument, as it would index before the first button.
        p.GetSceneObject().GetComponentsInChildren<engine::Button>()[star - 1]->Press();
    }
    std::vector<bool> Fills() const {
        std::vector<bool> on;
        // A star counts as filled when its fill component is enabled. The fill object itself stays
        // active either way.
        for (const auto& f : fillImages) on.push_back(f->Enabled());
        return on;
    }
    // A missing key reads as 0, so a fresh or deleted flag means not rated.
    static bool Rated() { return Prefs::GetInt(RatePanel::RatedKey, 0) == 1; }

    std::unique_ptr<StringVariable> email = std::make_unique<StringVariable>();
    std::shared_ptr<sdk::review::LocalReviewService> review =
        std::make_shared<sdk::review::LocalReviewService>();
    engine::Button* submit = nullptr;
    engine::Button* decline = nullptr;
    std::vector<engine::Ref<engine::Graphic>> fillImages;
    std::vector<std::string> opened;
    std::vector<int> ratings;
};

TEST_F(RatePanelTest, OnlyCompletedLevelsFromTheFirstPromptLevelThatArePowersOfTwoAreDue) {
    // Starts at -1 so that negative numbers and zero are covered too. Zero is the trap: a bare n &
    // (n - 1) test would take it for a power of two.
    auto due = [](RatePanel& p, int upTo) {
        std::vector<int> numbers;
        for (int n = -1; n <= upTo; ++n)
            if (p.IsDue(n)) numbers.push_back(n);
        return numbers;
    };
    RatePanel& standard = MakeRate(false);
    EXPECT_EQ(due(standard, 130), (std::vector<int>{4, 8, 16, 32, 64, 128}));
    RatePanel& early = MakeRate(false, 1);
    EXPECT_EQ(due(early, 20), (std::vector<int>{1, 2, 4, 8, 16}));
    // Both panels already exist when the flag is set, so IsDue has to read it on each call and not
    // just at start.
    Prefs::SetInt(RatePanel::RatedKey, 1);
    EXPECT_TRUE(due(standard, 130).empty());
    EXPECT_TRUE(due(early, 130).empty());
}

TEST_F(RatePanelTest, TheStarPanelShowsAfterTheSummaryOfADueCompletedLevelOnly) {
    RatePanel& p = MakeRate(false);
    // None of these is due: 1 and 2 are powers of two but lie below the first prompt level, and
    // the others are not powers of two.
    for (int n : {1, 2, 3, 5, 6, 7}) CompleteLevel(n);
    // Level 4 would be due if completed, so these two calls isolate the result as the reason for
    // no prompt.
    CompleteLevel(4, LevelResult::Failed);
    CompleteLevel(4, LevelResult::Exited);
    EXPECT_FALSE(Showing(p));
    // Raised by hand instead of through CompleteLevel, so that the state between the two events
    // can be checked. Index 3 is display number 4.
    LevelFinished(3, LevelResult::Completed, 0).Invoke();
    EXPECT_TRUE(p.ShowScheduled());
    EXPECT_FALSE(Showing(p)) << "waits for the summary to end";
    LevelSummaryFinished().Invoke();
    StepSeconds(0.5f);
    EXPECT_TRUE(FullyShown(p));
    EXPECT_FALSE(p.ShowScheduled());
}

TEST_F(RatePanelTest, StarsFillUpToTheChosenOneAndEveryShowingStartsEmpty) {
    RatePanel& p = MakeRate(false);
    CompleteLevel(4);
    EXPECT_EQ(Fills(), (std::vector<bool>(5, false)));
    PressStar(p, 3);
    EXPECT_EQ(p.CurrentRating(), 3);
    EXPECT_EQ(Fills(), (std::vector<bool>{true, true, true, false, false}));
    PressStar(p, 1);
    EXPECT_EQ(Fills(), (std::vector<bool>{true, false, false, false, false}));
    // A decline leaves the panel unrated, which is what lets level 8 show it again and prove that
    // the old rating of 1 is cleared.
    decline->Press();
    StepSeconds(0.5f);
    CompleteLevel(8);
    EXPECT_EQ(p.CurrentRating(), 0);
    EXPECT_EQ(Fills(), (std::vector<bool>(5, false)));
}

TEST_F(RatePanelTest, LowRatingsOpenTheFeedbackMailAndHighOnesTheStorePage) {
    const std::string mail = "mailto:help@splatstudio.example?subject=" +
                             RatePanel::EncodeForMail(engine::AppInfo::ProductName()) +
                             "%20Feedback&body=Send%20us%20some%20feedback.";
    const std::string store = "market://details?id=" + engine::AppInfo::Identifier();
    // The boundary lies between 3 and 4 stars. Submitting without touching a star counts as a
    // rating of 0 and goes to the mail.
    struct Case {
        int stars;
        std::string link;
    } cases[] = {{0, mail}, {1, mail}, {3, mail}, {4, store}, {5, store}};
    for (const Case& c : cases) {
        // The previous round's submit set the flag, and with it still set no level would be due in
        // this round.
        Prefs::Delete(RatePanel::RatedKey);
        opened.clear();
        ratings.clear();
        RatePanel& p = MakeRate(false);
        CompleteLevel(4);
        // With 0 stars no button is pressed, so the panel submits the rating it started with.
        if (c.stars) PressStar(p, c.stars);
        submit->Press();
        StepSeconds(0.5f);
        EXPECT_EQ(opened, std::vector<std::string>{c.link}) << c.stars;
        EXPECT_EQ(ratings, std::vector<int>{c.stars});
        EXPECT_TRUE(Rated());
        EXPECT_FALSE(Showing(p));
        // Each round makes its own panel. One left over would still hear the next round's events
        // and could act on them too.
        GetScene().DestroyImmediate(p.GetSceneObject());
    }
}

TEST_F(RatePanelTest, AfterASubmitThePanelNeverShowsAgainAfterADeclineItShowsAtTheNextDueLevel) {
    RatePanel& p = MakeRate(false);
    CompleteLevel(4);
    decline->Press();
    StepSeconds(0.5f);
    EXPECT_FALSE(Showing(p));
    EXPECT_FALSE(Rated());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ratings.empty());
    CompleteLevel(8);
    EXPECT_TRUE(FullyShown(p));
    PressStar(p, 5);
    submit->Press();
    StepSeconds(0.5f);
    // Levels 16 and 32 are both powers of two, so only the rated flag can keep the panel away.
    CompleteLevel(16);
    CompleteLevel(32);
    EXPECT_FALSE(Showing(p));
}

TEST_F(RatePanelTest, TheMailSubjectAndBodyUsePercentTwentyForSpaces) {
    EXPECT_EQ(RatePanel::SupportMailLink("a@b.example", "Splat Duel"),
              "mailto:a@b.example?subject=Splat%20Duel%20Feedback&body=Send%20us%20some%20feedback.");
    // A literal plus has to become %2B, because some readers turn a bare plus into a space.
    EXPECT_EQ(RatePanel::EncodeForMail("Duel+ 2 & Co?"), "Duel%2B%202%20%26%20Co%3F");
    // Non-ASCII letters are escaped byte by byte in UTF-8: ö gives C3 B6 and ß gives C3 9F.
    EXPECT_EQ(RatePanel::EncodeForMail("Größe"), "Gr%C3%B6%C3%9Fe");
    EXPECT_TRUE(engine::UrlOpener::IsAllowed(RatePanel::SupportMailLink("a@b.example", "Splat Duel")));
}

// The store flow takes two summaries: the due level starts the request, and the launch waits for a
// summary that ends when the request is ready. The prompt stays due in between.
TEST_F(RatePanelTest, TheStoresReviewIsPreparedAtADueLevelAndLaunchedAtALaterSummaryOnceReady) {
    RatePanel& p = MakeRate(true);
    LevelFinished(3, LevelResult::Completed, 0).Invoke();
    LevelSummaryFinished().Invoke();  // the request is not ready yet: the prompt stays due
    EXPECT_EQ(review->Calls(), (std::vector<sdk::SdkCall>{{"RequestReviewFlow", {}}}));
    EXPECT_TRUE(p.ShowScheduled());
    Step(3);
    EXPECT_TRUE(p.RequestPrepared());
    EXPECT_FALSE(review->IsShowing()) << "prepared, not launched";
    LevelSummaryFinished().Invoke();
    Step();
    // The launch passes on the token that the first request produced.
    EXPECT_EQ(review->Calls().back(), (sdk::SdkCall{"LaunchReviewFlow", {"review-1"}}));
    EXPECT_TRUE(review->IsShowing());
    EXPECT_FALSE(Showing(p)) << "the game's own panel stays hidden";
    review->Dismiss();
    Step(3);
    EXPECT_FALSE(p.RequestPrepared());
    // Showing the store's dialog does not count as a rating, so later due levels keep asking.
    EXPECT_FALSE(Rated());
    // This summary ends before the new request is ready, so the request is still the last call and
    // no launch follows it.
    CompleteLevel(8);
    EXPECT_EQ(review->Calls().back(), (sdk::SdkCall{"RequestReviewFlow", {}}))
        << "a fresh request every due level";
}

TEST_F(RatePanelTest, AFailedPreparationIsTriedAgainAtTheNextDueLevel) {
    RatePanel& p = MakeRate(true);
    review->FailNextRequest();
    CompleteLevel(4);
    EXPECT_FALSE(p.RequestPrepared());
    CompleteLevel(5);
    // Level 5 is not a power of two, so the failed request is not repeated there and the count
    // stays at one.
    EXPECT_EQ(review->Calls().size(), 1u);
    CompleteLevel(8);
    EXPECT_TRUE(p.RequestPrepared());
    // The summary of level 8 ended while its request was still pending. It takes another one to
    // launch the prepared review.
    LevelSummaryFinished().Invoke();
    Step();
    EXPECT_TRUE(review->IsShowing());
}

}  // namespace
