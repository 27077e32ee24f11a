// The rating prompt as the player sees it: its template drawn on real GL at a phone's 1080x1920.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/RatePanel.h"
#include "sdk/review/LocalReviewService.h"
#include "tests/game/ui/screens/ScreensRenderWorld.h"

namespace {

using RatePanelRenderTest = test::ScreensRenderWorld;
using test::H;
using test::W;

// Drawing and state are checked together here: the panel must be invisible after its first frame,
// then show four filled stars once it is opened and rated. The order matters, because a showing
// clears the rating, so the rating is set after Show.
TEST_F(RatePanelRenderTest, TheCardShowsItsStarsFilledUpToTheRating) {
    engine::SceneObject* root = Load("templates/UI/RatePanel.json");
    ASSERT_TRUE(root);
    RatePanel* panel = root->GetComponent<RatePanel>();
    Step();
    EXPECT_FALSE(Showing(*panel)) << "starts hidden";
    panel->Show(false);
    panel->SetRating(4);
    Step(2);
    Shot("splat-rate-panel.png");
    // The card is opaque in the middle; star 4 is filled, star 5 is not.
    engine::Transform* stars = root->GetTransform().Find("Content/Card/Stars");
    ASSERT_TRUE(stars);
    // Finds a star by name and returns the pixel at its middle, so the samples follow the template
    // if the stars are moved.
    auto centre = [&](const char* name) {
        auto* rect = static_cast<engine::RectTransform*>(stars->Find(name));
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);  // screen pixels: the canvas spans the screen
        // Corners 0 and 2 are diagonal opposites, so half their sum is the middle whatever the
        // pivot is.
        engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return std::pair<int, int>(static_cast<int>(c.x), static_cast<int>(c.y));
    };
    auto [fx, fy] = centre("Star4");
    auto [ex, ey] = centre("Star5");
    // Gold is strong in red and weak in blue, while grey has the two nearly equal. Comparing
    // channels tells the fills apart without pinning their exact shades.
    test::Rgba filled = Pixel(fx, fy), empty = Pixel(ex, ey);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[2], 100) << "gold";
    EXPECT_LT(std::abs(empty[0] - empty[2]), 40) << "grey";
    // At a width of 1080 this samples x = 120, halfway up the screen.
    EXPECT_TRUE(test::Near(Pixel(W / 2 - 420, H / 2), {255, 247, 230, 255}, 2))
        << "the card, left of the stars";
}

}  // namespace

namespace {

TEST_F(RatePanelRenderTest, TheStoresReviewDialogDimsTheGameUntilItIsClosed) {
    auto review = std::make_shared<sdk::review::LocalReviewService>();
    std::string token;
    // The token arrives through the callback on a later frame, hence the Step before it is checked
    // and passed to the launch.
    review->RequestReviewFlow([&](const sdk::review::ReviewRequest& r) { token = r.token; });
    Step();
    ASSERT_FALSE(token.empty());
    bool closed = false;
    review->LaunchReviewFlow(token, [&] { closed = true; });
    Step();
    ASSERT_TRUE(review->IsShowing());
    Shot("splat-store-review.png");
    // Pixel rows count from the bottom, so H - 100 lies near the top edge and 200 falls on the
    // card.
    test::Rgba top = Pixel(W / 2, H - 100), card = Pixel(W / 2, 200);
    EXPECT_LT(top[2], 150) << "the game behind is dimmed";
    EXPECT_TRUE(test::Near(card, {255, 255, 255, 255}, 2)) << "the white card at the bottom";
    auto* notNow = GetScene().Find("StoreReview(Clone)/Card/NotNow");
    ASSERT_TRUE(notNow);
    notNow->GetComponent<engine::Button>()->Press();
    Step(2);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(review->IsShowing());
}

}  // namespace
