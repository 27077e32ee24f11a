// Draws a sample screen through real GL (Mesa, SDL's offscreen video driver) and checks its pixels; the
// picture is written to $SPLAT_SCREENSHOT_DIR (or the test temp folder) as ui_sample_screen.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/sdl/SdlWindowServer.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/render/Blitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

struct GlContext {
    SdlWindowServer window;
    std::unique_ptr<GlRenderServer> server;
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings s;
        s.width = 64;
        s.height = 64;
        s.visible = false;
        if (window.Open(s)) server = std::make_unique<GlRenderServer>(window.IsGles());
    }
    static GlContext& Get() {
        static auto* c = new GlContext();  // outlives static textures
        return *c;
    }
};

using Rgba = std::array<int, 4>;

class SampleScreen : public test::UITest {
protected:
    static constexpr int W = 480, H = 320;

    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(GlContext::Get().server)
            << "no GL context (SDL_VIDEODRIVER=offscreen on Mesa is expected)";
        Graphics::SetServer(GlContext::Get().server.get());
        TextEngine::Install(std::make_unique<FreeTypeTextServer>());
        Screen::SetSize(W, H);
    }

    /// A 32 x 32 white sprite with a 4-pixel dark frame, sliced by that frame.
    std::shared_ptr<Sprite> FramedSprite() {
        auto texture = std::make_shared<Texture2D>(32, 32, Color32(255, 255, 255, 255));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (x < 4 || y < 4 || x >= 28 || y >= 28) texture->SetPixel(x, y, Color(0.1f, 0.1f, 0.1f, 1));
        texture->Apply();
        auto sprite = std::make_shared<Sprite>();
        sprite->SetTexture(texture);
        sprite->SetBorder({4, 4, 4, 4});
        return sprite;
    }

    Text& Label(Transform& parent, const std::string& s, float x, float y, float w, float h, int size) {
        RectTransform& r = MakeBox("label", parent, x, y, w, h);
        auto* t = r.GetSceneObject().AddComponent<Text>();
        t->SetFontSize(size);
        t->SetColor(Color::Black());
        t->SetText(s);
        return *t;
    }

    static Rgba At(const std::vector<uint8_t>& px, int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static int DarkPixels(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(px, x, y)[0] < 100) ++n;
        return n;
    }
};

TEST_F(SampleScreen, ThreeScriptsSlicedButtonFillAndFadedGroupDrawInOneCallPerRun) {
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetConstantScaleFactor(2);  // 240 x 160 units on 480 x 320 pixels

    Image& background = MakeImage("background", *canvas.Rect(), 0, 0, 240, 160);
    background.SetColor(Color(0.95f, 0.9f, 0.7f, 1));
    auto sprite = FramedSprite();
    Image& button = MakeImage("button", *canvas.Rect(), 10, 10, 100, 30);
    button.SetSprite(sprite.get());
    button.SetType(Image::Type::Sliced);
    button.SetColor(Color(0.3f, 0.6f, 1, 1));
    button.GetSceneObject().AddComponent<Button>();
    Label(button.GetTransform(), "Play", 0, 0, 100, 30, 14).SetAlignment(TextAnchor::MiddleCenter);

    Label(*canvas.Rect(), "Splat Duel!", 10, 125, 220, 30, 16);
    Label(*canvas.Rect(), "مرحبا 2024", 10, 95, 220, 30, 16).SetAlignment(TextAnchor::UpperRight);
    Label(*canvas.Rect(), "你好，世界", 10, 65, 220, 30, 16);

    Image& dial = MakeImage("dial", *canvas.Rect(), 180, 10, 50, 50);
    dial.SetColor(Color(0.9f, 0.2f, 0.2f, 1));
    dial.SetType(Image::Type::Filled);
    dial.SetFillMethod(Image::FillMethod::Radial360);
    dial.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    dial.SetFillAmount(0.25f);

    RectTransform& faded = MakeBox("faded", *canvas.Rect(), 120, 10, 50, 50);
    faded.GetSceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("half", faded, 0, 0, 50, 50).SetColor(Color::Black());

    // A second sprite texture after the first: the one change of texture, so the one extra batch.
    auto star = FramedSprite();
    Image& icon = MakeImage("icon", *canvas.Rect(), 200, 125, 30, 30);
    icon.SetSprite(star.get());
    icon.SetColor(Color(0.2f, 0.8f, 0.3f, 1));

    RenderTexture target(W, H);
    RenderServer& server = Graphics::Server();
    server.BeginFrame();
    server.BindRenderTarget(target.GpuTarget(), W, H);
    server.Clear(true, false, Color::Black());
    UIRenderer renderer;
    renderer.Render(W, H);
    int drawCalls = server.Stats().drawCalls;
    std::vector<uint8_t> px = target.ReadPixels(0, 0, W, H);

    const char* dir = std::getenv("SPLAT_SCREENSHOT_DIR");
    std::filesystem::path out =
        std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / "ui_sample_screen.png";
    EXPECT_TRUE(WritePng(out.string(), W, H, px.data())) << out;

    // One call per run of a kind: the background (colour), the button (sprite), its label and the three
    // lines below (text), the dial and the faded square (colour), the icon (the second sprite texture).
    EXPECT_EQ(renderer.LastFrame().batches, 5);
    EXPECT_EQ(drawCalls, 5);

    Rgba paper{242, 230, 179, 255};
    EXPECT_NEAR(At(px, 300, 250)[0], paper[0], 2);  // empty background
    // Button: dark frame 4 texels wide at scale 2 = 8 pixels, tinted blue inside.
    EXPECT_LT(At(px, 23, 40)[2], 60);
    EXPECT_NEAR(At(px, 60, 40)[2], 255, 2);
    EXPECT_NEAR(At(px, 60, 40)[0], 77, 2);
    // Radial fill from the top, a quarter clockwise: the upper-right quadrant only.
    EXPECT_NEAR(At(px, 430, 90)[0], 230, 2);
    EXPECT_NEAR(At(px, 390, 90)[0], paper[0], 2);
    EXPECT_NEAR(At(px, 430, 50)[0], paper[0], 2);
    // The group at half alpha: black over paper gives half the paper.
    EXPECT_NEAR(At(px, 290, 70)[0], paper[0] / 2, 3);
    // Ink on every line of text.
    EXPECT_GT(DarkPixels(px, 20, 250, 460, 310), 200);  // Latin
    EXPECT_GT(DarkPixels(px, 20, 190, 460, 250), 200);  // Arabic
    EXPECT_GT(DarkPixels(px, 20, 130, 460, 190), 200);  // Chinese
    EXPECT_GT(DarkPixels(px, 80, 30, 160, 60), 30);     // "Play" on the button
    // Right-aligned Arabic ends near the right edge; left-aligned Latin starts at the left.
    EXPECT_GT(DarkPixels(px, 380, 190, 460, 250), 20);
    EXPECT_EQ(DarkPixels(px, 20, 190, 60, 250), 0);
    EXPECT_GT(DarkPixels(px, 20, 250, 60, 310), 20);
    EXPECT_NEAR(At(px, 430, 280)[1], 204, 2);  // the second sprite, tinted green
}

/// A splat-like shader of the game's kind: a colour and a visibility the owner sets.
std::shared_ptr<Shader> SplatShader() {
    const char* vs =
        "uniform mat4 _MatrixVP; uniform mat4 _ObjectToWorld;\n"
        "in vec3 a_Position; in vec2 a_UV; out vec2 v_UV;\n"
        "void main() { v_UV = a_UV; gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0)); }\n";
    const char* fs =
        "in vec2 v_UV; uniform sampler2D _MainTex; uniform vec4 _Color; uniform float _Visibility;\n"
        "out vec4 o; void main() { vec4 c = texture(_MainTex, v_UV) * _Color; o = vec4(c.rgb, c.a * "
        "_Visibility); }\n";
    RenderState state;
    state.blend = BlendMode::Alpha;
    state.cull = CullMode::Off;
    state.zTest = DepthTest::Always;
    state.zWrite = false;
    return std::make_shared<Shader>("Splat", std::vector<ShaderPassSource>{{"Splat", vs, fs, state}},
                                    std::vector<std::string>{});
}

TEST_F(SampleScreen, AnElementWithItsOwnMaterialDrawsAtItsPixelWithTheOwnersProperties) {
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetConstantScaleFactor(2);
    MakeImage("background", *canvas.Rect(), 0, 0, 240, 160).SetColor(Color::White());
    RectTransform& layer = MakeRect("splats", *canvas.Rect());
    layer.SetAnchors({0, 0}, {1, 1});
    layer.SetSizeDelta({0, 0});
    Image& splat = MakeImage("splat", layer, 0, 0, 10, 10);
    splat.Rect()->SetPivot({0.5f, 0.5f});
    auto material = std::make_shared<Material>(SplatShader());
    int changes = 0;
    splat.MaterialChanged().AddListener([&] { ++changes; });
    splat.SetMaterial(material.get());
    material->SetColor("_Color", Color(1, 0, 0, 1));
    material->SetFloat("_Visibility", 0.5f);
    splat.SetMaterialDirty();
    EXPECT_EQ(changes, 2);
    splat.GetTransform().SetPosition({300, 100, 0});  // a pixel, whatever the canvas scale
    splat.GetTransform().SetLocalScale({2, 2, 2});    // 10 units x 2 x canvas 2 = 40 pixels

    RenderTexture target(W, H);
    RenderServer& server = Graphics::Server();
    server.BeginFrame();
    server.BindRenderTarget(target.GpuTarget(), W, H);
    UIRenderer renderer;
    renderer.Render(W, H);
    std::vector<uint8_t> px = target.ReadPixels(0, 0, W, H);
    EXPECT_EQ(renderer.LastFrame().batches, 2);
    EXPECT_EQ(server.Stats().drawCalls, 2);
    // Half-visible red over white, centred on (300, 100), 40 pixels across.
    EXPECT_NEAR(At(px, 300, 100)[0], 255, 2);
    EXPECT_NEAR(At(px, 300, 100)[1], 128, 3);
    EXPECT_NEAR(At(px, 318, 118)[1], 128, 3);
    EXPECT_NEAR(At(px, 323, 100)[1], 255, 2);
    EXPECT_NEAR(At(px, 300, 77)[1], 255, 2);
}

/// A screen of the game's kind over a picture: a card, text, a splat with the game's own material, a
/// full-screen dim over them and a label on the dim.
class DimmedScreen : public SampleScreen {
protected:
    static constexpr Color kDim{0.17f, 0.1f, 0.3f, 0.65f};

    void SetUp() override {
        SampleScreen::SetUp();
        picture_ = std::make_shared<Texture2D>(8, 8, Color32(0, 0, 0, 255));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) picture_->SetPixel(x, y, Color(x / 7.0f, y / 7.0f, (x + y) % 2, 1));
        picture_->Apply();
        canvas_ = &MakeCanvas();
        sprite_ = FramedSprite();
        Image& card = MakeImage("card", *canvas_->Rect(), 40, 40, 200, 120);
        card.SetSprite(sprite_.get());
        card.SetType(Image::Type::Sliced);
        card.SetColor(Color(1, 1, 1, 0.7f));
        Label(*canvas_->Rect(), "Level completed!", 50, 100, 300, 40, 20);
        splatMaterial_ = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Splat.shader"));
        splatMaterial_->SetColor("_Color", Color(1, 0.2f, 0.2f, 1));
        splatMaterial_->SetFloat("_Visibility", 1);
        Image& splat = MakeImage("splat", *canvas_->Rect(), 300, 150, 80, 80);
        splat.SetSprite(sprite_.get());
        splat.SetMaterial(splatMaterial_.get());
    }
    Image& AddDim(float x = 0, float width = W) {
        Image& dim = MakeImage("dim", *canvas_->Rect(), x, 0, width, H);
        dim.SetColor(kDim);
        return dim;
    }
    /// The picture copied onto the target, and the UI over it: folded (the renderer builds asking to
    /// fold, the copy lays its tint over) or drawn as it stands.
    std::vector<uint8_t> Draw(UIRenderer& renderer, bool fold, int& drawCalls) {
        RenderTexture target(W, H);
        RenderServer& server = Graphics::Server();
        server.BeginFrame();
        renderer.Build(W, H, fold);
        if (fold)
            Blitter::CopyTinted(*picture_, &target, renderer.SceneTint(), W, H);
        else
            Blitter::Copy(*picture_, &target, W, H);
        server.BindRenderTarget(target.GpuTarget(), W, H);
        renderer.Draw(W, H);
        drawCalls = server.Stats().drawCalls;
        return target.ReadPixels(0, 0, W, H);
    }

    std::shared_ptr<Texture2D> picture_;
    Canvas* canvas_ = nullptr;
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Material> splatMaterial_;
};

TEST_F(DimmedScreen, AFoldedDimLooksAsTheDimDrawnAndSavesItsDraw) {
    AddDim();
    Label(*canvas_->Rect(), "Continue", 50, 20, 300, 40, 20);  // on the dim: not dimmed
    UIRenderer renderer;
    int drawnCalls = 0, foldedCalls = 0;
    const std::vector<uint8_t> drawn = Draw(renderer, false, drawnCalls);
    EXPECT_EQ(renderer.LastFrame().folded, 0);
    const std::vector<uint8_t> folded = Draw(renderer, true, foldedCalls);
    EXPECT_EQ(renderer.LastFrame().folded, 1);
    EXPECT_EQ(renderer.SceneTint().color, kDim);
    EXPECT_EQ(foldedCalls, drawnCalls - 1);
    int worst = 0;
    for (size_t i = 0; i < drawn.size(); ++i) worst = std::max(worst, std::abs(drawn[i] - folded[i]));
    EXPECT_LE(worst, 2) << "largest difference of a channel, of 255";
    EXPECT_GT(DarkPixels(folded, 50, 20, 400, 60), 50);  // the label on the dim is ink-dark, undimmed
}

TEST_F(DimmedScreen, OnlyAPlainLayerOverTheWholeTargetAboveWhatCanTakeItFolds) {
    auto plain = std::make_shared<Material>(SplatShader());  // declares no tint
    struct Case {
        const char* what;
        std::function<void(Canvas&)> make;
        bool folds;
    };
    const Case cases[] = {
        {"the dim", [&](Canvas& c) { MakeImage("dim", *c.Rect(), 0, 0, W, H).SetColor(kDim); }, true},
        {"a pixel short of the left edge",
         [&](Canvas& c) { MakeImage("dim", *c.Rect(), 1, 0, W - 1, H).SetColor(kDim); }, false},
        {"with a sprite",
         [&](Canvas& c) {
             Image& dim = MakeImage("dim", *c.Rect(), 0, 0, W, H);
             dim.SetColor(kDim);
             dim.SetSprite(sprite_.get());
         },
         false},
        {"over a material without a tint",
         [&](Canvas& c) {
             MakeImage("own", *c.Rect(), 10, 10, 20, 20).SetMaterial(plain.get());
             MakeImage("dim", *c.Rect(), 0, 0, W, H).SetColor(kDim);
         },
         false},
    };
    for (const Case& c : cases) {
        Canvas& layer = MakeCanvas(c.what, 1);  // over the screen of the fixture
        c.make(layer);
        UIRenderer renderer;
        renderer.Build(W, H, true);
        EXPECT_EQ(renderer.LastFrame().folded, c.folds ? 1 : 0) << c.what;
        EXPECT_EQ(renderer.SceneTint().Any(), c.folds) << c.what;
        layer.GetSceneObject().SetActive(false);
    }
}

TEST_F(DimmedScreen, WhatAnOpaqueLayerHidesIsNotDrawn) {
    AddDim().SetColor(Color(1, 0.8f, 0.2f, 1));
    Label(*canvas_->Rect(), "Level 2", 50, 20, 300, 40, 20);
    UIRenderer renderer;
    int calls = 0;
    const std::vector<uint8_t> px = Draw(renderer, true, calls);
    EXPECT_TRUE(renderer.SceneTint().Covers());
    EXPECT_EQ(calls, 2);                       // the picture's copy and the label
    EXPECT_NEAR(At(px, 320, 190)[0], 255, 1);  // where the splat was
    EXPECT_NEAR(At(px, 320, 190)[1], 204, 1);
}

}  // namespace
