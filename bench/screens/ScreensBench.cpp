// The game's busiest screens as it ships them, on a 1080 x 1920 screen, kept busy. The level HUD
// (templates/UI/LevelHud.json): the progress bar and its percentage move every half second, the
// hit-point counter counts every third of a second, and a burst of five coins jumps across the screen
// every 0.9 s. The level summary (templates/UI/Summary.json with the currency panel): a won level every
// three seconds, so the summary shows again with its counters counting up and its coin burst flying
// into the currency panel. A frame is the game's frame loop (component updates, tweens, events) plus the
// UI's layout and batching.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentProblems.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/sdl/SdlWindowServer.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Blitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UIRenderer.h"
#include "game/GameTypes.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/framework/UIParticleJumpAnimation.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kRequired = 10;

// A coin: the star icon in gold, the size of the HUD's heart.
const char* kCoin = R"({"class": "Template", "root": {"name": "Coin",
    "transform": {"class": "RectTransform", "sizeDelta": [72, 72]},
    "components": [{"class": "Image", "fields": {"sprite": "ui/sprites/UIStar.json", "color": "#FFD23F",
                                                 "raycastTarget": false}}]}})";

/// Sets a burst's template, source and destination through its described fields, as content would.
struct BurstWiring {
    Template* coin;
    RectTransform *from, *to;
    void operator()(std::string_view name, Ref<Template>& field) {
        if (name == "particle") field = coin;
    }
    void operator()(std::string_view name, Ref<RectTransform>& field) {
        if (name == "source") field = from;
        if (name == "destination") field = to;
    }
    template <class F>
    void operator()(std::string_view, F&) {}
};

struct BusyHud {
    std::unique_ptr<Application> app;
    std::unique_ptr<Template> coin;
    UIParticleJumpAnimation* burst = nullptr;
    int frame = 0, progress = 0;

    BusyHud() {
        RegisterEngineTypes();
        RegisterGameTypes();
        TextEngine::Install(std::make_unique<FreeTypeTextServer>());
        app = std::make_unique<Application>(ApplicationSettings{});
        InstallTweens(*app);
        Screen::SetSize(kWidth, kHeight);
        char pattern[] = "/tmp/splat-screensbench-XXXXXX";  // saves of the counted hit points go here
        if (!mkdtemp(pattern)) std::abort();
        Platform::SetDataDirectory(pattern);
        auto hud = AssetDatabase::Load<Template>("templates/UI/LevelHud.json");
        SceneObject* canvas = hud ? Instantiate(*hud, app->GetScene()) : nullptr;
        if (!canvas) std::abort();
        const std::string root = canvas->Name();
        ContentProblems problems;
        coin = Template::FromJson(nlohmann::json::parse(kCoin), "Coin.json", problems);
        SceneObject* from = app->GetScene().Find(root + "/Content/SafeArea/Progress");
        SceneObject* to = app->GetScene().Find(root + "/Content/SafeArea/Lives/Heart");
        if (!coin || !from || !to) std::abort();
        SceneObject& o = app->GetScene().CreateObjectWith<RectTransform>("Burst", &canvas->GetTransform());
        {
            Scene::CreationBatch batch(app->GetScene());
            burst = o.AddComponent<UIParticleJumpAnimation>();
            SetBurst(*burst, static_cast<RectTransform&>(from->GetTransform()),
                     static_cast<RectTransform&>(to->GetTransform()));
        }
        app->RunFrame();
        LevelStarted(0, kRequired, 0.2f).Invoke();
        for (int i = 0; i < 60; ++i) Frame();  // the HUD has shown
    }
    void SetBurst(UIParticleJumpAnimation& b, RectTransform& from, RectTransform& to) {
        BurstWiring wire{coin.get(), &from, &to};
        b.Describe(wire);
    }
    /// One game frame with this frame's share of HUD activity.
    void Frame() {
        ++frame;
        if (frame % 30 == 0) {
            progress = progress % (kRequired - 1) + 1;  // never complete: a complete level hides the HUD
            LevelProgressAdded(1, progress, kRequired).Invoke();
        }
        if (frame % 20 == 0) GameState::Default().Get<HPSavable>()->SetValue(frame % 40 == 0 ? 5 : 2);
        if (frame % 54 == 0) burst->Play();
        app->RunFrame();
        Canvas::RefreshAll();
    }
};

BusyHud& Hud() {
    static auto* hud = new BusyHud();
    return *hud;
}

/// The summary and the currency panel over an empty scene: every 180 frames a level starts and is won
/// with a score, so the summary shows again and counts its score and currency up.
struct BusySummary {
    std::unique_ptr<Application> app;
    int frame = 0;

    BusySummary() {
        app = std::make_unique<Application>(ApplicationSettings{});
        InstallTweens(*app);
        Screen::SetSize(kWidth, kHeight);
        char pattern[] = "/tmp/splat-summarybench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        Platform::SetDataDirectory(pattern);
        GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        for (const char* path : {"templates/UI/Summary.json", "templates/UI/CurrencyPanel.json"}) {
            auto screen = AssetDatabase::Load<Template>(path);
            if (!screen || !Instantiate(*screen, app->GetScene())) std::abort();
        }
        app->RunFrame();
        for (int i = 0; i < 60; ++i) Frame();
    }
    void Frame() {
        if (frame % 180 == 0) {
            LevelStarted(frame / 180, kRequired, 0.2f).Invoke();
            LevelFinished(frame / 180, LevelResult::Completed, 40 + frame % 7).Invoke();
        }
        ++frame;
        app->RunFrame();
        Canvas::RefreshAll();
    }
};

BusySummary& Summary() {
    Hud();  // the registrations and the text engine
    static auto* summary = new BusySummary();
    return *summary;
}

/// The frame loop and the UI's layout and batching, no GPU.
void BM_BusyHudFrame(benchmark::State& state) {
    BusyHud& hud = Hud();
    UIRenderer renderer;
    for (auto _ : state) {
        hud.Frame();
        renderer.Build();
    }
    state.counters["batches"] = renderer.LastFrame().batches;
    state.counters["vertices"] = renderer.LastFrame().vertices;
}
BENCHMARK(BM_BusyHudFrame)->Unit(benchmark::kMicrosecond);

/// A GL context on Mesa's llvmpipe, kept to the end of the process (the render assets cached on this
/// device are released at exit); none when no context could be had.
GlRenderServer* GlServer() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static auto* window = new SdlWindowServer();
    static GlRenderServer* server = nullptr;
    if (!server) {
        WindowSettings ws;
        ws.width = 64;
        ws.height = 64;
        ws.visible = false;
        if (!window->Open(ws)) return nullptr;
        server = new GlRenderServer(window->IsGles());
    }
    Graphics::SetServer(server);
    return server;
}

/// Frames of a busy screen drawn through real GL at 1080 x 1920 over a camera's picture at half the size
/// (as on a slow device), waiting for the GPU. Folding, the screen's dim goes into the picture's copy.
template <class Frame>
void DrawGl(benchmark::State& state, Frame frame, bool fold = false) {
    GlRenderServer* server = GlServer();
    if (!server) {
        state.SkipWithError("no GL context");
        return;
    }
    UIRenderer renderer;
    RenderTexture target(kWidth, kHeight);
    RenderTexture picture(kWidth / 2, kHeight / 2);
    server->BindRenderTarget(picture.GpuTarget(), kWidth / 2, kHeight / 2);
    server->Clear(true, false, Color(0.4f, 0.6f, 0.9f, 1));
    int drawCalls = 0;
    for (auto _ : state) {
        server->BeginFrame();
        frame();
        renderer.Build(kWidth, kHeight, fold);
        if (fold)
            Blitter::CopyTinted(picture, &target, renderer.SceneTint(), kWidth, kHeight);
        else
            Blitter::Copy(picture, &target, kWidth, kHeight);
        server->BindRenderTarget(target.GpuTarget(), kWidth, kHeight);
        renderer.Draw(kWidth, kHeight);
        server->Finish();
        drawCalls = server->Stats().drawCalls;
    }
    state.counters["drawCalls"] = drawCalls;
    state.counters["folded"] = renderer.LastFrame().folded;
}

void BM_BusyHudDrawGl(benchmark::State& state) {
    GlServer();
    BusyHud& hud = Hud();
    DrawGl(state, [&] { hud.Frame(); });
}
BENCHMARK(BM_BusyHudDrawGl)->Unit(benchmark::kMicrosecond);

/// The summary's frame loop and the UI's layout and batching, no GPU. Last: its world becomes the
/// process's current application, which the HUD's benchmarks must not share.
void BM_BusySummaryFrame(benchmark::State& state) {
    BusySummary& summary = Summary();
    UIRenderer renderer;
    for (auto _ : state) {
        summary.Frame();
        renderer.Build();
    }
    state.counters["batches"] = renderer.LastFrame().batches;
    state.counters["vertices"] = renderer.LastFrame().vertices;
}
BENCHMARK(BM_BusySummaryFrame)->Unit(benchmark::kMicrosecond);

/// The summary over the picture with its dim drawn (fold 0) and folded into the picture's copy (fold 1),
/// alternating in one run.
void BM_BusySummaryDrawGl(benchmark::State& state) {
    GlServer();
    BusySummary& summary = Summary();
    DrawGl(
        state, [&] { summary.Frame(); }, state.range(0) != 0);
}
BENCHMARK(BM_BusySummaryDrawGl)->ArgName("fold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
