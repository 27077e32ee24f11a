/*
 * Checks how a canvas adapts to the shape of the screen and how a rectangle below it keeps to the
 * safe area. Build sets the screen size, then puts together the canvas, its scaler, the aspect
 * scaler and the stretched rectangle; a step lets them react. The aspect scaler changes the
 * reference resolution, which changes the canvas's scale factor, and the safe rectangle depends on
 * that factor to turn pixels into canvas units. One step has to be enough for both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/framework/AspectRatioScaler.h"
#include "game/ui/framework/SafeArea.h"
#include "tests/game/ui/framework/PanelWorld.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::ScreenRect;
using engine::Vector2;

/// A portrait canvas authored at 1080 x 1920, matched on height, with the aspect scaler and a
/// stretched safe-area rectangle below it.
class CanvasLayoutTest : public test::PanelWorld {
protected:
    void Build(int width, int height, float match = 1) {
        engine::Screen::SetSize(width, height);
        engine::SceneObject& root = GetScene().CreateObjectWith<engine::RectTransform>("Canvas");
        canvas = root.AddComponent<engine::Canvas>();
        scaler = root.AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // A match of 1 scales by height alone, 0 by width alone, and 0.5 blends the two.
        scaler->SetMatchWidthOrHeight(match);
        root.AddComponent<AspectRatioScaler>();
        engine::SceneObject& area =
            GetScene().CreateObjectWith<engine::RectTransform>("Safe", &root.GetTransform());
        rect = static_cast<engine::RectTransform*>(&area.GetTransform());
        // Anchors on opposite corners with a zero size delta make the rectangle fill its parent,
        // so later offsets are plain margins from the screen's edges.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        area.AddComponent<SafeArea>();
    }
    /// The safe rectangle in screen pixels.
    ScreenRect PixelRect() const {
        // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size.
        // That holds as long as nothing rotates the rectangle.
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::RectTransform* rect = nullptr;
    // Built with the fixture, before Build runs, so it also counts the announcement of the first
    // frame.
    test::EventRecorder<ReferenceResolutionChanged> changes;
};

struct AspectCase {
    const char* name;
    int width, height;
    Vector2 reference;
};

class AspectTable : public CanvasLayoutTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectTable, NarrowerScreensWidenTheReferenceOthersKeepIt) {
    const AspectCase& c = GetParam();
    Build(c.width, c.height);
    Step();
    EXPECT_NEAR(scaler->ReferenceResolution().x, c.reference.x, 0.5f);
    EXPECT_NEAR(scaler->ReferenceResolution().y, c.reference.y, 0.5f);
    EXPECT_EQ(changes.Count(), 1u);  // the first frame always announces it
}

// The authored shape is 1080 / 1920 = 0.5625. The tall screen has 1080 / 2340 = 0.4615, narrower
// by a factor of 1.21875, and both sides of the reference grow by it: 1080 becomes 1316.25 and
// 1920 becomes 2340. Half size has the same shape and landscape is wider, so both keep the
// authored reference.
INSTANTIATE_TEST_SUITE_P(Screens, AspectTable,
                         ::testing::Values(AspectCase{"Reference", 1080, 1920, {1080, 1920}},
                                           AspectCase{"HalfSize", 540, 960, {1080, 1920}},
                                           AspectCase{"Tall", 1080, 2340, {1316.25f, 2340}},
                                           AspectCase{"Landscape", 1920, 1080, {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasLayoutTest, OnlyAChangeOfShapeRescalesAgain) {
    Build(1080, 1920);
    Step(3);
    EXPECT_EQ(changes.Count(), 1u);
    // Halving both sides leaves the ratio at 0.5625, so the count of announcements must stay at
    // one.
    engine::Screen::SetSize(540, 960);  // same shape
    Step();
    EXPECT_EQ(changes.Count(), 1u);
    engine::Screen::SetSize(1080, 2340);
    Step();
    EXPECT_EQ(changes.Count(), 2u);
    EXPECT_NEAR(scaler->ReferenceResolution().y, 2340, 0.5f);
    engine::Screen::SetSize(1080, 1920);  // back: the authored resolution, not the enlarged one, is the base
    Step();
    EXPECT_NEAR(scaler->ReferenceResolution().x, 1080, 0.5f);
}

TEST_F(CanvasLayoutTest, WithoutANotchTheSafeRectangleIsTheWholeScreen) {
    Build(1080, 2340);
    Step();
    // With stretched anchors, zero offsets on both corners mean the rectangle equals its parent.
    EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));
}

struct NotchCase {
    const char* name;
    int width, height;
    float match;
    ScreenRect safe;
};

class NotchTable : public CanvasLayoutTest, public ::testing::WithParamInterface<NotchCase> {};

// The unsafe margins are screen pixels; they become canvas units through the canvas's scale factor, so
// the rectangle lands on the safe area whatever the scaler's match. (Converting each axis by the
// reference resolution over the screen size would only agree with it on the matched axis.)
TEST_P(NotchTable, TheRectangleCoversExactlyTheSafeArea) {
    const NotchCase& c = GetParam();
    Build(c.width, c.height, c.match);
    // The safe area is in place before the first frame, so the rectangle has to fit it on its
    // first update.
    engine::Screen::SetSafeArea(c.safe);
    Step();
    ScreenRect got = PixelRect();
    EXPECT_NEAR(got.x, c.safe.x, 0.01f);
    EXPECT_NEAR(got.y, c.safe.y, 0.01f);
    EXPECT_NEAR(got.width, c.safe.width, 0.01f);
    EXPECT_NEAR(got.height, c.safe.height, 0.01f);
}

// In WidthMatch the reference is 1316.25 wide, so the scale factor is 1080 / 1316.25 = 0.8205 and
// the 63 pixel bottom margin becomes 76.78 units. LandscapeCutout keeps the reference height of
// 1920, giving 1080 / 1920 = 0.5625, so 132 pixels become 234.67 units. Margins may differ by
// side: TallNotchAndBar leaves 63 at the bottom and 2340 - 63 - 2145 = 132 at the top.
INSTANTIATE_TEST_SUITE_P(Phones, NotchTable,
                         ::testing::Values(NotchCase{"TallNotchAndBar", 1080, 2340, 1, {0, 63, 1080, 2145}},
                                           NotchCase{
                                               "SideCutoutsOnHeightMatch", 1080, 2340, 1, {60, 0, 960, 2340}},
                                           NotchCase{"WidthMatch", 1080, 2340, 0, {30, 63, 1020, 2145}},
                                           NotchCase{"BlendedMatch", 1170, 2532, 0.5f, {0, 102, 1170, 2336}},
                                           NotchCase{"LandscapeCutout", 2340, 1080, 1, {132, 0, 2076, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
