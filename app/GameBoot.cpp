#include "app/GameBoot.h"

#include <filesystem>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCheckCache.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/drivers/openal/OpenALAudioServer.h"
#ifdef __EMSCRIPTEN__
#include "engine/drivers/web/WebBackends.h"  // the browser's window, frame loop and haptics
#else
#include "engine/drivers/sdl/GraphicsBackend.h"
#include "engine/drivers/sdl_haptics/SdlHapticsServer.h"
#endif
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/servers/null/NullAudioServer.h"
#include "engine/servers/null/NullHapticsServer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UI.h"
#include "game/GameTypes.h"
#include "game/comfort/MotionComfort.h"
#include "game/services/ads/MediationSdkAdapter.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"

namespace app {

namespace {
/// What tells one build of the program from another: the version and its own file's size and time; empty
/// where the program's file cannot be found.
std::string ProgramIdentity() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const auto size = static_cast<unsigned long long>(fs::file_size(self, ec));
    const auto time = static_cast<long long>(fs::last_write_time(self, ec).time_since_epoch().count());
    if (ec) return "";
    return engine::AppInfo::Version() + " " + self.string() + " " + std::to_string(size) + " " +
           std::to_string(time);
}
}  // namespace

void GameBoot::ConfigurePlatform(const CommandLine& cmd) {
    engine::AppInfo::Load(engine::AppInfo::DefaultProjectFile());
    if (!cmd.dataDir.empty()) engine::Platform::SetDataDirectory(cmd.dataDir);
    // Content files that passed their check in an earlier run of this very build on these very files are
    // not built twice again (where the program's own file can be found; not in a browser).
    if (const std::string program = ProgramIdentity(); !program.empty())
        engine::ContentCheckCache::Open(engine::Platform::DataDirectory() / "cache" / "content-checks.json",
                                        program);
    if (!cmd.platform.empty())
        if (auto p = engine::Platform::Parse(cmd.platform)) engine::Platform::SetRunning(*p);
    engine::Platform::SetEditor(cmd.editor);
    if (!cmd.analyticsEndpoint.empty()) sdk::analytics::LocalAnalyticsSdk::SetEndpoint(cmd.analyticsEndpoint);
}

void GameBoot::InstallModules(engine::Application& app, const CommandLine& cmd) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();

    engine::InstallPhysics(app, std::make_unique<engine::bullet::BulletPhysicsServer>());
    engine::InstallTweens(app);

    engine::WindowSettings window;
    window.width = cmd.width;
    window.height = cmd.height;
    window.fullscreen = cmd.fullscreen;
    const bool uncapped = cmd.maxFps && *cmd.maxFps == 0;
    window.vsync = cmd.vsync && !uncapped;
    engine::GraphicsBackend graphics = engine::OpenGraphicsBackend(window, cmd.headless);
    drawing_ = graphics.real;
    auto& render = engine::RenderModule::Install(app, std::move(graphics.window), std::move(graphics.render));
    render.SetTargetFrameRate(cmd.maxFps ? *cmd.maxFps : engine::AppInfo::TargetFrameRate());
    // The exit screenshot reads the last frame after it was presented, which needs the screen texture.
    render.Pipeline().SetDrawIntoWindow(cmd.screenshot.empty());
    // Programs the driver compiled in an earlier run are taken from here instead of compiled again.
    engine::Graphics::Server().SetProgramCache(engine::Platform::DataDirectory() / "cache" / "programs");
    app.SetLifecycleListener([](engine::WindowEventType e) {
        switch (e) {
            case engine::WindowEventType::FocusGained:
                engine::Device::NotifyFocus(true);
                break;
            case engine::WindowEventType::FocusLost:
                engine::Device::NotifyFocus(false);
                engine::PreferenceStore::Shared().Save();  // waits for the last write
                break;
            case engine::WindowEventType::Paused:
                engine::Device::NotifyPause(true);
                engine::PreferenceStore::Shared().Save();  // a paused phone app may never come back
                engine::ContentCheckCache::Write();
                break;
            case engine::WindowEventType::Resumed:
                engine::Device::NotifyPause(false);
                break;
            default:
                break;
        }
    });

    engine::TextEngine::Install(std::make_unique<engine::FreeTypeTextServer>());
    engine::UI::Install(app, &render.Pipeline());

    if (cmd.headless) {
        engine::Texture2D::DecodeWhenFirstUsed(true);  // nothing is drawn: most pictures are never decoded
        engine::AudioEngine::Install(app, std::make_unique<engine::NullAudioServer>());
        engine::Haptics::Install(app, std::make_unique<engine::NullHapticsServer>());
    } else {
        engine::AudioEngine::Install(app, engine::CreateAudioServer());
        engine::Haptics::Install(app, engine::CreateHapticsServer());
    }
    MediationSdkAdapter::Install(app);
}

void GameBoot::UseRenderPipeline() {
    const std::string& path = engine::AppInfo::RenderPipeline();
    engine::RenderModule* render = engine::RenderModule::Current();
    if (path.empty() || !render) return;
    auto* asset = engine::AssetDatabase::Load<engine::RenderPipelineAsset>(path);
    if (!asset) {
        engine::Log::Error("[GameBoot] The render pipeline " + path +
                           " could not be loaded; rendering without its features");
        return;
    }
    // The asset database owns loaded assets for the whole run; scene components (the render-scale
    // check) refer to the same asset by its path.
    render->Pipeline().SetAsset(
        std::shared_ptr<engine::RenderPipelineAsset>(asset, [](engine::RenderPipelineAsset*) {}));
}

bool GameBoot::Draws() {
    return drawing_;
}

bool GameBoot::LoadScene(engine::Application& app, const CommandLine& cmd) {
    MotionComfort::Apply();  // the saved reduce-motion setting, before the first tween runs
    UseRenderPipeline();
    if (engine::SceneFile::Load(app.GetScene(), cmd.scene)) {
        engine::ContentCheckCache::Write();
        return true;
    }
    engine::Log::Error("[GameBoot] The scene " + cmd.scene + " could not be loaded; see the lines above");
    return false;
}

void GameBoot::Shutdown() {
    engine::PreferenceStore::Shared().Save();
    engine::ContentCheckCache::Write();  // the levels first played in this run
}

}  // namespace app
