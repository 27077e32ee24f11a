/*
 * Checks how anchors, pivots, offsets and canvas scale turn into pixel rectangles on the screen.
 * Two parameterised tables cover single rectangles and canvas scale factors; the remaining tests
 * change a parent, the screen, a transform or the scaler and read the result at once. Tests build
 * a canvas, place rectangles under it and compare their WorldRect, whose origin is the lower-left
 * corner of the screen. Screen size is shared state, so tests that depend on another size set it
 * before they make their canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot point lies at the
// pivot's share of the way between the anchors, plus anchoredPosition, and the lower-left corner
// is that point minus pivot x size.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // pixels on a 400 x 300 screen
};

// For the partial stretch, the anchors span 100 to 300 by 75 to 225, giving 200 x 150. Pivot (0,
// 1) starts at (100, 225), the offset moves it to (105, 220), and taking off the full height puts
// the corner at (105, 70). A pivot outside 0 to 1 follows the same sum: 200 - 2 x 10 = 180 and 150
// + 1 x 10 = 160.
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125, 100, 50}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {290, 190, 100, 100}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 260}},
    {"horizontal strip", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 155, 400, 30}},
    {"partial stretch, top-left pivot",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0, 1},
     {5, -5},
     {0, 0},
     {105, 70, 200, 150}},
    {"pivot outside the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, -1}, {0, 0}, {10, 10}, {180, 160, 10, 10}},
};

class LayoutTable : public test::UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, PixelRectangleOfAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect("box", *canvas.Rect());
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchoredPosition);
    Rect got = WorldRect(r);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(got.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(got.height, c.expected.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTable, ::testing::ValuesIn(kLayoutCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, and the names
    // must stay unique within the suite after this replacement. The cast matters because isalnum
    // is undefined for negative char values.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

using Layout = test::UITest;

TEST_F(Layout, OffsetsAreCornersRelativeToTheAnchors) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect("box", *canvas.Rect());
    r.SetAnchors({0, 0}, {1, 1});
    // The minimum offset is measured from the lower-left anchor and the maximum from the
    // upper-right one, so an inset at the top or right is negative. The size follows as 400 - 10 -
    // 30 = 360 by 300 - 20 - 40 = 240.
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    EXPECT_EQ(WorldRect(r), (Rect{10, 20, 360, 240}));
    EXPECT_EQ(r.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{-30, -40}));
}

TEST_F(Layout, ChildrenFollowWhenTheParentResizesOrTheScreenChanges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeBox("panel", *canvas.Rect(), 100, 50, 200, 100);
    RectTransform& fill = MakeRect("fill", panel);
    // Covers the left half of the panel: 0.5 x 200 = 100 pixels wide, and 150 once the panel grows
    // to 300. The panel's corner stays in place while it grows, so only the width changes.
    fill.SetAnchors({0, 0}, {0.5f, 1});
    fill.SetSizeDelta({0, 0});
    EXPECT_EQ(WorldRect(fill), (Rect{100, 50, 100, 100}));
    panel.SetSizeDelta({300, 100});
    EXPECT_EQ(WorldRect(fill), (Rect{100, 50, 150, 100}));

    RectTransform& topRight = MakeRect("badge", *canvas.Rect());
    topRight.SetAnchors({1, 1}, {1, 1});
    topRight.SetPivot({1, 1});
    topRight.SetSizeDelta({20, 20});
    Screen::SetSize(800, 600);
    // No frame runs in this test, so the canvases are refreshed by hand after the screen changes.
    // The badge then hangs from the new upper-right corner, at 800 - 20 = 780 and 600 - 20 = 580.
    Canvas::RefreshAll();
    EXPECT_EQ(WorldRect(topRight), (Rect{780, 580, 20, 20}));
}

TEST_F(Layout, WorldPositionOfAnElementIsItsPixelOnAScaledCanvas) {
    Screen::SetSize(1080, 1920);
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // 1080 / 540 and 1920 / 960 are both 2, so the factor does not depend on how width and height
    // are matched.
    scaler->SetReferenceResolution({540, 960});
    ASSERT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    RectTransform& layer = MakeRect("splats", *canvas.Rect());
    layer.SetAnchors({0, 0}, {1, 1});
    layer.SetSizeDelta({0, 0});
    RectTransform& splat = MakeRect("splat", layer);
    splat.SetSizeDelta({10, 10});
    // The position is in screen pixels, not canvas units, and belongs to the pivot; scaling the
    // element afterwards grows it around that point and leaves the position alone.
    splat.SetPosition({123, 456, 0});
    splat.SetLocalScale({3, 3, 3});
    EXPECT_NEAR(splat.Position().x, 123, 1e-3f);
    EXPECT_NEAR(splat.Position().y, 456, 1e-3f);
    // 10 units x local scale 3 x canvas scale 2 = 60 pixels, centred on the pixel.
    EXPECT_EQ(WorldRect(splat), (Rect{93, 426, 60, 60}));
    // Setting the position directly re-derives the anchored position, so layout keeps it.
    Vector2 anchored = splat.AnchoredPosition();
    // Writes the same size again to set off another layout of the children; a position that had
    // not reached the anchored position would be lost here.
    layer.SetSizeDelta({0, 0});
    EXPECT_EQ(splat.AnchoredPosition(), anchored);
    EXPECT_NEAR(splat.Position().x, 123, 1e-3f);
}

TEST_F(Layout, ReparentingKeepsTheLocalLayoutOrTheWorldPlacementAsAsked) {
    Canvas& canvas = MakeCanvas();
    RectTransform& a = MakeBox("a", *canvas.Rect(), 0, 0, 100, 100);
    RectTransform& b = MakeBox("b", *canvas.Rect(), 200, 100, 100, 100);
    RectTransform& child = MakeBox("child", a, 10, 10, 20, 20);
    // With false the anchored position (10, 10) is kept and now counts from b's corner at (200,
    // 100), so the element moves on screen.
    child.SetParent(&b, false);
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{10, 10}));
    EXPECT_EQ(WorldRect(child), (Rect{210, 110, 20, 20}));
    // With true the pixels stay put and the anchored position is worked out anew: a's corner is at
    // (0, 0), so it becomes (210, 110).
    child.SetParent(&a, true);
    EXPECT_EQ(WorldRect(child), (Rect{210, 110, 20, 20}));
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{210, 110}));
}

TEST_F(Layout, RotatedAndScaledRectanglesHitTestInTheirOwnSpace) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect("arrow", *canvas.Rect());
    // Covers x from 190 to 210 and y from 100 to 200. After the quarter turn it is x from 150 to
    // 250 and y from 140 to 160, so the two probe points swap their answers.
    r.SetSizeDelta({20, 100});  // tall and thin around the screen centre (200, 150)
    EXPECT_TRUE(r.ContainsScreenPoint({200, 190}));
    EXPECT_FALSE(r.ContainsScreenPoint({240, 150}));
    r.SetLocalEulerAngles({0, 0, -90});  // now wide and flat
    EXPECT_FALSE(r.ContainsScreenPoint({200, 190}));
    EXPECT_TRUE(r.ContainsScreenPoint({240, 150}));
    // A zero scale has no inverse to bring the point into local space, so even the centre must
    // count as a miss.
    r.SetLocalScale({0, 0, 0});
    EXPECT_FALSE(r.ContainsScreenPoint({200, 150}));
}

TEST_F(Layout, SafeAreaMarginsInCanvasUnitsInsetAStretchedRectOntoTheSafeArea) {
    Screen::SetSize(1080, 2340);
    // 90 pixels are kept free at the bottom, and 2340 - 90 - 2160 = 90 at the top.
    ScreenRect safe{0, 90, 1080, 2160};  // a notch on top, a gesture bar below
    Screen::SetSafeArea(safe);
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    RectTransform& area = MakeRect("safe", *canvas.Rect());
    area.SetAnchors({0, 0}, {1, 1});
    // Read after the scaler is fully configured, since the margins below are divided by it. Here
    // it is about 1.104, so a 90-pixel margin becomes roughly 81.5 units, which the canvas scales
    // back to 90 pixels.
    float s = canvas.ScaleFactor();
    ScreenRect sa = Screen::SafeArea();
    area.SetOffsetMin({sa.x / s, sa.y / s});
    // What remains beyond the right and top edges of the safe area, negated because the maximum
    // offset points inwards from the upper-right anchor.
    area.SetOffsetMax({-(Screen::Width() - sa.x - sa.width) / s, -(Screen::Height() - sa.y - sa.height) / s});
    Rect got = WorldRect(area);
    EXPECT_NEAR(got.x, safe.x, 1e-2f);
    EXPECT_NEAR(got.y, safe.y, 1e-2f);
    EXPECT_NEAR(got.width, safe.width, 1e-2f);
    EXPECT_NEAR(got.height, safe.height, 1e-2f);
}

// One screen shape and scaler setting with the factor it should give; the reference resolution is
// 1080 x 1920 for each row and is set in the test.
struct ScaleCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    int width, height;
    float expected;
};

// Matching blends the width and height ratios on a logarithmic scale, so halfway is their
// geometric mean: for the tall phone sqrt(1 x 1.21875) = 1.10397, and for landscape sqrt(1.7778 x
// 0.5625) = 1, where a plain average would give 1.17. Expand takes the smaller ratio, 2048 / 1920
// on the tablet, and Shrink the larger, 1536 / 1080.
const ScaleCase kScaleCases[] = {
    {"reference screen", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1080, 1920, 1},
    {"small phone by width", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 720, 1280, 0.666667f},
    {"tall phone by width", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1080, 2340, 1},
    {"tall phone by height", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1080, 2340, 1.21875f},
    {"tall phone halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1080, 2340, 1.103970f},
    {"tablet halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1536, 2048, 1.231680f},
    {"tablet expand", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0,
     1536, 2048, 1.066667f},
    {"tablet shrink", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0,
     1536, 2048, 1.422222f},
    {"landscape desktop halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1920, 1080, 1.0f},
    {"constant pixel size", CanvasScaler::ScaleMode::ConstantPixelSize,
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1536, 2048, 1},
};

class ScaleTable : public test::UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTable, ScaleFactorAndCanvasSizeForTheScreenShape) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(c.mode);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
    EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f);
    // The canvas rect is in units, so it shrinks as the factor grows: the tablet with Expand has
    // 1440 x 1920 units, which times 1.066667 is 1536 x 2048 again. The world rectangle must equal
    // the full screen in every mode.
    Rect units = canvas.Rect()->GetRect();
    EXPECT_NEAR(units.width * canvas.ScaleFactor(), c.width, 1e-2f);
    EXPECT_NEAR(units.height * canvas.ScaleFactor(), c.height, 1e-2f);
    EXPECT_EQ(WorldRect(*canvas.Rect()),
              (Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleTable, ::testing::ValuesIn(kScaleCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(Layout, ChangingTheReferenceResolutionAtRunTimeRescalesAtOnce) {
    Screen::SetSize(1080, 2340);
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    RectTransform& button = MakeRect("button", *canvas.Rect());
    button.SetSizeDelta({540, 100});
    EXPECT_NEAR(WorldRect(button).width, 540, 1e-3f);
    // What an aspect scaler does on a screen narrower than the reference.
    float f = (1080.0f / 1920.0f) / (1080.0f / 2340.0f);
    // The match setting is left at its default, which goes by width, so the factor drops from 1 to
    // 1 / 1.21875, about 0.82. The button keeps its 540 units but shrinks to about 443 pixels,
    // while the canvas widens to 1316.25 units. No refresh is called in between: the new factor
    // must show at the next read.
    scaler->SetReferenceResolution({1080 * f, 1920 * f});
    EXPECT_NEAR(canvas.ScaleFactor(), 1 / f, 1e-5f);
    EXPECT_NEAR(WorldRect(button).width, 540 / f, 1e-2f);
    EXPECT_NEAR(canvas.Rect()->GetRect().width, 1080 * f, 1e-2f);
}

}  // namespace
