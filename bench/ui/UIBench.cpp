// A menu screen of 200 elements (20 rows of panel, icon, label, button, button label, toggle box and
// check, slider track, fill and handle), every sprite cut from one texture, as a real menu atlas would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/sdl/SdlWindowServer.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Owns the whole test scene. The constructor makes the application, cuts the sprites, sets up the
// scaled canvas and then builds 20 rows through Img and Label, which both go through Box and each
// add one to `elements`. A row holds ten counted elements, so 20 x 10 = 200; the canvas object
// itself is not counted. The benchmarks reach it through Screen200 and move the transforms kept in
// `rows`.
struct MenuScreen {
    std::unique_ptr<Application> app;
    std::shared_ptr<Texture2D> atlas;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<RectTransform*> rows;
    CanvasScaler* scaler = nullptr;
    int elements = 0;

    // Makes a child object created with a RectTransform in place of a plain Transform, which is
    // what makes the static_cast below valid.
    RectTransform& Box(const std::string& name, Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
                       Vector2 size) {
        auto& r = static_cast<RectTransform&>(
            app->GetScene().CreateObjectWith<RectTransform>(name, &parent).GetTransform());
        r.SetAnchors(aMin, aMax);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return r;
    }
    Image& Img(const std::string& name, Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
               Vector2 size, int sprite) {
        auto* image = Box(name, parent, aMin, aMax, pos, size).GetSceneObject().AddComponent<Image>();
        // Only a bare pointer is passed here, so the `sprites` vector has to keep its entries for
        // as long as the images use them.
        image->SetSprite(sprites[sprite].get());
        // Sprite 0, the background of rows and buttons, is the one drawn sliced; the others carry
        // the same 8-pixel border but are drawn as simple quads.
        image->SetType(sprite == 0 ? Image::Type::Sliced : Image::Type::Simple);
        ++elements;
        return *image;
    }
    Text& Label(const std::string& s, Transform& parent, Vector2 pos, Vector2 size) {
        auto* t = Box("label", parent, {0, 0.5f}, {0, 0.5f}, pos, size).GetSceneObject().AddComponent<Text>();
        t->SetFontSize(36);
        t->SetText(s);
        t->SetAlignment(TextAnchor::MiddleLeft);
        ++elements;
        return *t;
    }

    MenuScreen() {
        ApplicationSettings settings;
        app = std::make_unique<Application>(settings);
        Screen::SetSize(kWidth, kHeight);
        atlas = std::make_shared<Texture2D>(256, 256, Color32(255, 255, 255, 255));
        // The position in this list is the `sprite` index that Img takes, so reordering it changes
        // the look and the slicing of the screen. The regions lie side by side without overlap: x
        // runs 0-64, 64-128, 128-160 and 160-192 within the 256-pixel texture.
        const Rect regions[] = {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 32, 32}, {160, 0, 32, 32}};
        for (const Rect& r : regions) {
            auto s = std::make_shared<Sprite>();
            s->SetTexture(atlas);
            s->SetPixelRect(r);
            s->SetBorder({8, 8, 8, 8});
            sprites.push_back(s);
        }
        SceneObject& canvasObject = app->GetScene().CreateObjectWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        scaler = canvasObject.AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // The same numbers as kWidth and kHeight, so the screen starts at its reference size and
        // only BM_UI200_FullRelayout departs from it.
        scaler->SetReferenceResolution({1080, 1920});
        Transform& root = canvasObject.GetTransform();
        for (int i = 0; i < 20; ++i) {
            // Rows are 80 high and 90 apart, which leaves a gap of 10. The last one, i = 19, sits
            // at -60 - 19 * 90 = -1770, still within the reference height of 1920.
            Image& row = Img("row", root, {0, 1}, {1, 1}, {0, -60.0f - i * 90}, {-40, 80}, 0);
            rows.push_back(row.Rect());
            Transform& t = row.GetTransform();
            Img("icon", t, {0, 0.5f}, {0, 0.5f}, {50, 0}, {60, 60}, 1);
            Label("Setting " + std::to_string(i + 1), t, {260, 0}, {300, 60});
            Image& button = Img("button", t, {1, 0.5f}, {1, 0.5f}, {-120, 0}, {160, 64}, 0);
            Label("Open", button.GetTransform(), {90, 0}, {120, 50});
            Image& box = Img("toggle", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, 2);
            Img("check", box.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36}, 3);
            Image& track = Img("slider", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 0}, {200, 16}, 2);
            // The fill takes its whole size from its anchors, 0 to 0.6 of the track with no size
            // of its own, so it ends where the handle below is anchored. Change both 0.6 values
            // together.
            Img("fill", track.GetTransform(), {0, 0}, {0.6f, 1}, {0, 0}, {0, 0}, 3);
            Img("handle", track.GetTransform(), {0.6f, 0.5f}, {0.6f, 0.5f}, {0, 0}, {30, 30}, 1);
        }
    }
};

// Builds the screen on the first call and hands the same one to every benchmark, so building it is
// not repeated when the library calls a benchmark again. It is never deleted, and changes made to
// it carry over into later runs.
MenuScreen& Screen200() {
    static auto* screen = [] {
        // The text server goes in first because the MenuScreen constructor creates and fills Text
        // components.
        TextEngine::Install(std::make_unique<FreeTypeTextServer>());
        return new MenuScreen();
    }();
    return *screen;
}

/// A steady frame: a few rows slide (as a list animates), the rest only re-batch.
void BM_UI200_LayoutAndBatch(benchmark::State& state) {
    MenuScreen& s = Screen200();
    UIRenderer renderer;
    float t = 0;
    for (auto _ : state) {
        t += 1;
        // The y term repeats the constructor's formula, so the rows only slide sideways. x runs
        // through whole numbers from 0 to 49: t = 49 gives 49, t = 50 gives 0 and t = 51 gives 1.
        for (int i = 0; i < 3; ++i) s.rows[i]->SetAnchoredPosition({std::fmod(t, 50.0f), -60.0f - i * 90});
        renderer.Build();
    }
    state.counters["elements"] = static_cast<double>(s.elements);
    // This is the batch count of the last frame built, not a sum over the run.
    state.counters["batches"] = renderer.LastFrame().batches;
}
BENCHMARK(BM_UI200_LayoutAndBatch)->Unit(benchmark::kMicrosecond);

/// Every element laid out again and every mesh rebuilt (texts reshaped): a screen rotation.
void BM_UI200_FullRelayout(benchmark::State& state) {
    Screen200();  // built once, laid out again below
    UIRenderer renderer;
    bool flip = false;
    for (auto _ : state) {
        // Flipping before the size is set makes the first pass 1200 wide, different from the 1080
        // the screen starts with. After that the width alternates, so no Build sees the size of
        // the one before.
        flip = !flip;
        Screen::SetSize(flip ? kWidth + 120 : kWidth, kHeight);
        renderer.Build();
    }
    // An odd number of passes ends at 1200, so the size is put back for whichever benchmark runs
    // next on the shared screen.
    Screen::SetSize(kWidth, kHeight);
    state.counters["batches"] = renderer.LastFrame().batches;
}
BENCHMARK(BM_UI200_FullRelayout)->Unit(benchmark::kMicrosecond);

/// Layout, batching, upload and drawing through real GL (Mesa), waiting for the GPU each frame.
void BM_UI200_DrawGl(benchmark::State& state) {
    // This must come before the window is opened. The final 0 keeps a driver that is already set
    // in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Both are static because the library may call this function several times, and the window and
    // server are then reused. The server is declared second, so at exit it is destroyed first,
    // while its window still exists.
    static SdlWindowServer window;
    static std::unique_ptr<GlRenderServer> server;
    if (!server) {
        WindowSettings ws;
        // The window can be tiny and hidden because the frames are drawn into the full-size render
        // texture below.
        ws.width = 64;
        ws.height = 64;
        ws.visible = false;
        if (!window.Open(ws)) {
            // `server` stays null on this path, so a later call tries to open the window again.
            state.SkipWithError("no GL context");
            return;
        }
        server = std::make_unique<GlRenderServer>(window.IsGles());
    }
    Graphics::SetServer(server.get());
    MenuScreen& s = Screen200();
    UIRenderer renderer;
    RenderTexture target(kWidth, kHeight);
    int drawCalls = 0;
    for (auto _ : state) {
        server->BeginFrame();
        server->BindRenderTarget(target.GpuTarget(), kWidth, kHeight);
        server->Clear(true, false, Color::Black());
        s.rows[0]->SetAnchoredPosition({static_cast<float>(state.iterations() % 40), -60});
        renderer.Render(kWidth, kHeight);
        server->Finish();
        // Overwritten on each frame, so the counter reports the draw calls of the last frame
        // alone.
        drawCalls = server->Stats().drawCalls;
    }
    state.counters["drawCalls"] = drawCalls;
    state.counters["vertices"] = renderer.LastFrame().vertices;
}
BENCHMARK(BM_UI200_DrawGl)->Unit(benchmark::kMicrosecond);

}  // namespace
