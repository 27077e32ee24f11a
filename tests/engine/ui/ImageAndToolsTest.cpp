/*
 * Checks the geometry that images generate, then tweens, data-driven layout, world-space text and
 * sprite texture sampling. The image tests set properties on a 100 x 100 square and ask for its
 * mesh again, measuring it by triangle area, point coverage or bounds instead of by an exact
 * vertex list, so a different triangulation of the same shape still passes. The tween and layout
 * tests go through a canvas and compare pixel rectangles. The text tests install a FreeType server
 * first, since building glyphs depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <type_traits>

#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/PlainFieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UITween.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// Adds up half the cross product of two edges for each triangle. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a fill that covers a region twice shows up
// as too large an area.
float Area(const UIMesh& m) {
    float area = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round to a huge
    // number for an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    // Compares position and size separately with a tolerance of a thousandth of a unit, as fill
    // and aspect arithmetic is not exact in floats.
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
        std::fabs(a.width - b.width) < 1e-3f && std::fabs(a.height - b.height) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x << ", "
           << b.y << ", " << b.width << ", " << b.height << ")";
}

class ImageMesh : public test::UITest {
protected:
    Image& Square() {
        Canvas& canvas = MakeCanvas();
        return MakeImage("image", *canvas.Rect(), 0, 0, 100, 100);  // local rect (0, 0, 100, 100)
    }
    // Makes an opaque white sprite of w x h texels. Callers hold the returned pointer in a local
    // while the image is in use, because SetSprite is given only the raw pointer.
    static std::shared_ptr<Sprite> SpriteOf(int w, int h, Vector4 border = {}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->SetTexture(std::make_shared<Texture2D>(w, h, Color32(255, 255, 255, 255)));
        sprite->SetBorder(border);
        return sprite;
    }
};

// One fill setting with two probe points in the square's local space. The points catch a fill of
// the right area that starts at the wrong side or turns the wrong way, which the area check alone
// would pass.
struct RadialCase {
    Image::Origin360 origin;
    bool clockwise;
    float amount;
    Vector2 inside;   // a point that must be covered
    Vector2 outside;  // a point that must not
};

// Tests the point against each triangle by the side of the three edges it lies on. Either winding
// works, and a point exactly on an edge counts as covered, so probe points meant to be outside
// must keep clear of the fill's edges.
bool Covers(const UIMesh& m, Vector2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        // Positive when q lies to the left of the line from p0 to p1, negative to the right, zero
        // on it.
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Mixed signs mean the point is inside one edge and outside another, hence outside the
        // triangle.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST_F(ImageMesh, RadialFillCoversTheSweptShareFromItsOrigin) {
    // Clockwise from the top, 0.25 sweeps the upper-right quadrant, so (75, 75) is in and (25, 75)
    // is out. At 0.875 the sweep is 315 degrees and leaves only the eighth between the upper-left
    // diagonal and straight up: (45, 99) lies in that gap, (20, 60) is already past the diagonal.
    const RadialCase cases[] = {
        {Image::Origin360::Top, true, 0.25f, {75, 75}, {25, 75}},
        {Image::Origin360::Top, false, 0.25f, {25, 75}, {75, 75}},
        {Image::Origin360::Bottom, true, 0.25f, {25, 25}, {75, 25}},
        {Image::Origin360::Right, true, 0.5f, {50, 20}, {50, 80}},
        {Image::Origin360::Left, true, 0.125f, {10, 60}, {10, 40}},
        {Image::Origin360::Top, true, 0.875f, {20, 60}, {45, 99}},
    };
    Image& image = Square();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    for (const RadialCase& c : cases) {
        image.SetFillOrigin(static_cast<int>(c.origin));
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        // Asked for after the setters of this case, so the mesh reflects all three of them.
        const UIMesh& m = image.Mesh();
        // Angles are even in the unit square, so areas are exact at every eighth.
        EXPECT_NEAR(Area(m), 10000 * c.amount, 1)
            << "origin " << static_cast<int>(c.origin) << " amount " << c.amount;
        EXPECT_TRUE(Covers(m, c.inside)) << c.inside;
        EXPECT_FALSE(Covers(m, c.outside)) << c.outside;
    }
    image.SetFillAmount(0);
    EXPECT_TRUE(image.Mesh().indices.empty());
    image.SetFillAmount(1.5f);  // clamps
    EXPECT_NEAR(Area(image.Mesh()), 10000, 1);
}

TEST_F(ImageMesh, LinearFillsShrinkTowardsTheirOrigin) {
    Image& image = Square();
    image.SetType(Image::Type::Filled);
    // A share of 0.3 of the 100 units leaves a strip 30 wide, held against the origin side: 0 to
    // 30 for origin 0, 70 to 100 for origin 1.
    image.SetFillAmount(0.3f);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{0, 0, 30, 100}));
    image.SetFillOrigin(1);
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{70, 0, 30, 100}));
    // The origin is still 1 from the step before, which for a vertical fill means the top edge: y
    // runs from 70 to 100.
    image.SetFillMethod(Image::FillMethod::Vertical);
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{0, 70, 100, 30}));
    image.SetFillOrigin(0);
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{0, 0, 100, 30}));
}

TEST_F(ImageMesh, SlicingKeepsTheBordersAndSqueezesThemWhenTooSmall) {
    Image& image = Square();
    // Side borders of 10 texels in a 40-texel sprite put the texture cuts at 10 / 40 = 0.25 and 30
    // / 40 = 0.75, while on the square they keep their size and fall at 10 and 90.
    auto sprite = SpriteOf(40, 40, {10, 5, 10, 5});
    image.SetSprite(sprite.get());
    image.SetType(Image::Type::Sliced);
    const UIMesh& m = image.Mesh();
    EXPECT_EQ(m.QuadCount(), 9);
    // Collects the distinct coordinates by exact comparison, so neighbouring slices must share the
    // very same float at a cut; a tiny difference would add an entry and fail the check.
    std::vector<float> xs, us;
    for (const UIVertex& v : m.vertices) {
        if (std::find(xs.begin(), xs.end(), v.position.x) == xs.end()) xs.push_back(v.position.x);
        if (std::find(us.begin(), us.end(), v.uv.x) == us.end()) us.push_back(v.uv.x);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(us.begin(), us.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 90, 100}));
    EXPECT_EQ(us, (std::vector<float>{0, 0.25f, 0.75f, 1}));
    image.SetFillCenter(false);
    EXPECT_EQ(image.Mesh().QuadCount(), 8);
    // The side borders need 10 + 10 = 20 units but only 10 are there, so both shrink by half to 5
    // and meet in the middle at x = 5.
    image.Rect()->SetSizeDelta({10, 100});  // narrower than both side borders
    for (const UIVertex& v : image.Mesh().vertices)
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 5 || v.position.x == 10);
}

TEST_F(ImageMesh, PreserveAspectFitsTheSpriteAroundThePivot) {
    Image& image = Square();
    // A 2:1 sprite in a 100 x 100 rect is drawn at 100 x 50. The 50 units left over in height are
    // shared out by the pivot: at 0 the picture sits on the bottom edge, at 0.5 it has 25 units
    // above and below.
    auto wide = SpriteOf(200, 100);
    image.SetSprite(wide.get());
    image.SetPreserveAspect(true);
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{0, 0, 100, 50}));  // pivot at the bottom
    // Moving the pivot also shifts the local rect, which now runs from -50 to 50 on both axes.
    image.Rect()->SetPivot({0.5f, 0.5f});
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{-50, -25, 100, 50}));
    image.SetPreserveAspect(false);
    EXPECT_TRUE(SameRect(test::MeshBounds(image.Mesh()), Rect{-50, -50, 100, 100}));
}

TEST_F(ImageMesh, ColourTintAndGroupsReachTheVertices) {
    Image& image = Square();
    image.SetColor({1, 0.5f, 0.25f, 0.8f});
    // Colour and tint multiply channel by channel: 1 x 0.5, 0.5 x 1, 0.25 x 1 and an alpha of 0.8
    // x 0.5 = 0.4.
    image.SetTint({0.5f, 1, 1, 0.5f});
    EXPECT_EQ(image.Mesh().vertices[0].color, (Color{0.5f, 0.5f, 0.25f, 0.4f}));
    auto* outer = image.GetCanvas()->GetSceneObject().AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    auto* own = image.GetSceneObject().AddComponent<CanvasGroup>();
    own->SetAlpha(0.5f);
    // Alphas multiply up the hierarchy, 0.5 x 0.5 = 0.25; once the inner group ignores its
    // parents, only its own 0.5 is left.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(image.GetTransform()).alpha, 0.25f);
    own->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(image.GetTransform()).alpha, 0.5f);
}

using UITweens = test::UITest;

TEST_F(UITweens, AlphaAndAnchoredPositionRunOnTheTweenClockAndStopWithTheirTarget) {
    InstallTweens(App());
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeBox("panel", *canvas.Rect(), 0, 0, 50, 50);
    auto* group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    UITween::Alpha(*group, 1, 0.5f).SetEase(Ease::Linear);
    UITween::AnchoredPosition(panel, {100, 40}, 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 second run, so linear easing gives about half of each value. The tolerances
    // leave room for the clock advancing in whole frames.
    StepSeconds(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(panel.AnchoredPosition().x, 50, 5);
    // The total of 0.75 seconds passes the end, so the values must rest exactly on their targets
    // without overshooting.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(panel.AnchoredPosition(), (Vector2{100, 40}));
    EXPECT_EQ(WorldRect(panel), (Rect{100, 40, 50, 50}));

    // Lasts a full second, so after the 0.2 seconds stepped below it can only have stopped because
    // its target was destroyed.
    Tween back = UITween::AnchoredPosition(panel, {0, 0}, 1);
    GetScene().Destroy(panel.GetSceneObject());
    StepSeconds(0.2f);
    EXPECT_FALSE(back.IsPlaying());
}

/// Fills fields by name from a table, as a content reader would.
class TableReader : public PlainFieldVisitor<TableReader> {
public:
    std::map<std::string, Vector2> vectors;
    std::map<std::string, float> floats;
    template <class T>
    void Plain(std::string_view n, T& v) {
        // The type is chosen at compile time: fields other than float and Vector2 compile to
        // nothing and keep their values.
        if constexpr (std::is_same_v<T, float>) Fill(floats, n, v);
        if constexpr (std::is_same_v<T, Vector2>) Fill(vectors, n, v);
    }
    void EnumField(std::string_view, long long&, const EnumEntry*, size_t) override {}
    void SceneRefField(std::string_view, RefSlot&, const TypeInfo*, bool) override {}
    void AssetRefField(std::string_view, RefSlot&, const TypeInfo*) override {}
    // Returning false declines arrays, whereas structs are entered; the struct's name is dropped,
    // so a nested field is looked up by its bare name.
    bool BeginArray(std::string_view, size_t&) override { return false; }
    void EndArray() override {}
    bool BeginStruct(std::string_view) override { return true; }
    void EndStruct() override {}
    bool IsReading() const override { return true; }

private:
    template <class T>
    static void Fill(const std::map<std::string, T>& table, std::string_view n, T& v) {
        // A name missing from the table leaves the field as it was.
        if (auto it = table.find(std::string(n)); it != table.end()) v = it->second;
    }
};

TEST_F(UITweens, ARectTransformFilledFromDataIsLaidOutAtOnce) {
    RegisterUITypes();
    const TypeInfo* type = TypeRegistry::Find("RectTransform");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(TypeRegistry::Find("Image")->IsA(TypeRegistry::Find("Graphic")));
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect("from data", *canvas.Rect());
    TableReader reader;
    reader.vectors = {{"anchorMin", {1, 0}},
                      {"anchorMax", {1, 0}},
                      {"pivot", {1, 0}},
                      {"anchoredPosition", {-10, 10}},
                      {"sizeDelta", {30, 20}}};
    // Fields are written without going through the setters, and the rectangle is read straight
    // afterwards. With anchor and pivot at the lower-right corner of the 400-pixel screen, x is
    // 400 - 10 - 30 = 360.
    type->describe(&r, reader);
    EXPECT_EQ(WorldRect(r), (Rect{360, 10, 30, 20}));
}

class TextMeshTest : public test::UITest {
protected:
    void SetUp() override {
        // The override hides the base version, so the canvas fixture has to be set up explicitly.
        UITest::SetUp();
        TextEngine::Install(std::make_unique<FreeTypeTextServer>());
    }
};

TEST_F(TextMeshTest, TheAnchorPointOfTheBlockSitsAtTheOrigin) {
    auto* text = GetScene().CreateObject("score").AddComponent<TextMesh>();
    text->SetText("+10");
    text->SetFontSize(40);
    text->SetCharacterSize(0.25f);  // one em = 1 world unit
    text->SetAnchor(TextAnchor::MiddleCenter);
    engine::Bounds centred = text->RenderMesh()->GetBounds();
    EXPECT_NEAR(centred.center.x, 0, 0.1f);
    EXPECT_NEAR(centred.center.y, 0, 0.25f);
    EXPECT_GT(centred.Size().x, 1.0f);  // three glyphs of roughly half an em or more
    EXPECT_LT(centred.Size().y, 1.2f);
    // The block now extends right and up from the origin, so its centre moves to positive x and y.
    text->SetAnchor(TextAnchor::LowerLeft);
    engine::Bounds lowerLeft = text->RenderMesh()->GetBounds();
    EXPECT_GT(lowerLeft.center.x, 0.4f);
    EXPECT_GT(lowerLeft.center.y, 0.2f);
    // Three glyphs at four vertices each.
    EXPECT_EQ(text->RenderMesh()->VertexCount(), 12);
}

}  // namespace

// A gradient's far end must not bleed into its near edge: sprites sample their texture clamped.
TEST(SpriteTexture, AFileTextureIsSampledClamped) {
    Sprite sprite;
    sprite.SetTexturePath("ui/interface/Gradient.png");
    // The sprite was given only a path, so the texture and its wrap mode both come from loading it
    // here. The assertion stops the test before a null texture is dereferenced.
    ASSERT_NE(sprite.Texture(), nullptr);
    EXPECT_EQ(sprite.Texture()->WrapMode(), TextureWrap::Clamp);
}
