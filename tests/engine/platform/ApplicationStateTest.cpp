/*
 * Checks that state reached through static calls, such as time, screen size or the installed
 * servers, belongs to one Application. A table pairs a change with a test for a fresh start: the
 * changes are made in a first application, shown to have taken effect there, and looked for again
 * in a second one after the first is destroyed. Another test alternates frames between two
 * applications that are alive together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/servers/null/NullAudioServer.h"
#include "engine/servers/null/NullRenderServer.h"

namespace {
using namespace engine;

// One id serves both the shader global and the temporary texture, which are looked up in separate
// stores.
const int kProbe = ShaderProperty::ToId("_StateProbe");

// One piece of process-wide state: what the first application does to it, and whether it reads as a
// fresh start. Each change is checked to show in the first application, so a check that cannot fail
// cannot pass unnoticed.
struct Piece {
    const char* name;
    std::function<void(Application&)> change;
    // Must be false in the application that made the change and true in one that did not, in both
    // cases after one frame.
    std::function<bool(Application&)> fresh;
};

// Held weakly, so that this variable does not keep the shader alive and its expiry shows that the
// cache has let go.
std::weak_ptr<Shader> g_cachedShader;
RenderTexture* g_temporary = nullptr;
// Once the first application is gone, this is used only for comparing addresses and is not
// dereferenced.
AudioServer* g_installedAudio = nullptr;
NullRenderServer g_renderServer;

// The checks run after one frame, which is why a fresh frame count is 1 and not 0.
const Piece kPieces[] = {
    {"time", [](Application&) { Time::SetTimeScale(0.25f); },
     [](Application&) { return Time::TimeScale() == 1 && Time::FrameCount() == 1; }},
    {"input",
     [](Application&) {
         // The press is only queued here; the frame that runs before the check has to deliver it.
         Input::QueuePointerDown({5, 5});
     },
     [](Application&) { return !Input::PointerHeld() && Input::FrameEvents().empty(); }},
    {"screen", [](Application&) { Screen::SetSize(123, 45); },
     [](Application&) { return Screen::Width() != 123; }},
    {"platform", [](Application&) { Platform::SetRunning(RuntimePlatform::IOS); },
     [](Application&) { return !Platform::IsMobile(); }},
    {"device", [](Application&) { Device::SetSystemLanguage(SystemLanguage::Thai); },
     [](Application&) { return Device::SystemLanguage() != SystemLanguage::Thai; }},
    {"product information", [](Application&) { AppInfo::SetTargetFrameRate(7); },
     [](Application&) { return AppInfo::TargetFrameRate() != 7; }},
    {"shader globals", [](Application&) { ShaderGlobals::Set(kProbe, ShaderValue::Float(3)); },
     [](Application&) { return ShaderGlobals::Find(kProbe) == nullptr; }},
    {"render texture pool",
     [](Application&) {
         g_temporary = RenderTexturePool::GetTemporary(kProbe, RenderTextureDescriptor{4, 4});
     },
     [](Application&) { return RenderTexturePool::FindTemporary(kProbe) == nullptr; }},
    {"render asset cache",
     [](Application&) { g_cachedShader = RenderAssets::LoadShader("shaders/Blit.shader"); },
     [](Application&) { return g_cachedShader.expired(); }},
    {"render server", [](Application&) { Graphics::SetServer(&g_renderServer); },
     [](Application&) { return &Graphics::Server() != &g_renderServer; }},
    {"audio server",
     [](Application& app) {
         g_installedAudio = &AudioEngine::Install(app, std::make_unique<NullAudioServer>());
     },
     [](Application&) { return &AudioEngine::Server() != g_installedAudio; }},
};

// Two applications one after the other in one process: the second starts with nothing the first left.
TEST(ApplicationStateTest, ASecondApplicationStartsWithNothingTheFirstLeft) {
    {
        // The inner scope destroys the first application before the second is constructed, so the
        // two never overlap.
        Application first;
        for (const Piece& p : kPieces) p.change(first);
        first.RunFrame();
        for (const Piece& p : kPieces)
            EXPECT_FALSE(p.fresh(first)) << p.name << " did not change in the first";
        ASSERT_NE(g_temporary, nullptr);
        EXPECT_FALSE(g_cachedShader.expired()) << "the first application caches what it loaded";
    }
    Application second;
    second.RunFrame();
    for (const Piece& p : kPieces) EXPECT_TRUE(p.fresh(second)) << p.name << " leaked into the second";
    EXPECT_EQ(Application::Current(), &second);
    EXPECT_EQ(Scene::Active(), &second.GetScene());
}

// Two applications alive at once: each frame runs in its own application's state.
TEST(ApplicationStateTest, TwoLiveApplicationsKeepTheirOwnState) {
    Application a;
    // A newly constructed application becomes the current one, so this size goes to a, and the
    // next call, made once b exists, goes to b.
    Screen::SetSize(100, 200);
    Application b;
    Screen::SetSize(300, 400);
    int widthSeenByA = 0, widthSeenByB = 0;
    a.AddSystem(FrameStage::Update, [&] { widthSeenByA = Screen::Width(); });
    b.AddSystem(FrameStage::Update, [&] { widthSeenByB = Screen::Width(); });
    a.RunFrame();
    b.RunFrame();
    // Running a again after b proves that a frame switches back to its own state, whichever
    // application ran last.
    a.RunFrame();
    EXPECT_EQ(widthSeenByA, 100);
    EXPECT_EQ(widthSeenByB, 300);
    // Read through the contexts, since the static Time calls show just the application that is
    // current.
    EXPECT_EQ(a.Context().Get<detail::TimeState>().frameCount, 2);
    EXPECT_EQ(b.Context().Get<detail::TimeState>().frameCount, 1);
}

}  // namespace
