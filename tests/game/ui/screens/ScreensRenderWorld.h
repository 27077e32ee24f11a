/*
 * Extends the screens fixture with a real GL renderer, so a test can copy screens from templates,
 * draw them, and check or save the pixels. The suite set-up registers the component types. SetUp
 * then installs the text server, opens a window of W by H, installs the render module and the UI
 * on top of its pipeline, and adds a camera. Shot and Pixel both read the finished screen back
 * through `render`, so they work only once SetUp has got past its GL check.
 */
#pragma once
// A screens world that draws on real GL at a phone's 1080x1920 (Mesa, SDL's offscreen driver).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/render/Texture2D.h"

#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/servers/null/NullWindowServer.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UI.h"
#include "game/foundation/types/FoundationTypes.h"
#include "game/ui/framework/FrameworkTypes.h"
#include "game/ui/screens/ScreensTypes.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace test {

constexpr int W = 1080, H = 1920;

class ScreensRenderWorld : public ScreensWorld {
protected:
    static void SetUpTestSuite() {
        // A static function here hides the base's one, so the base has to be called by name or the
        // engine types stay unregistered.
        ScreensWorld::SetUpTestSuite();
        RegisterFoundationTypes();
        RegisterFrameworkTypes();
        RegisterScreensTypes();
    }
    void SetUp() override {
        ScreensWorld::SetUp();
        engine::TextEngine::Install(std::make_unique<engine::FreeTypeTextServer>());
        // On failure the assertion returns from SetUp at once: no window, renderer, UI or camera
        // is made and `render` stays null.
        ASSERT_TRUE(GlTestContext::Get().Ok()) << "no GL context";
        auto window = std::make_unique<engine::NullWindowServer>();
        engine::WindowSettings ws;
        ws.width = W;
        ws.height = H;
        // Opened while this function still owns the window; the next statement moves the pointer
        // into the render module.
        window->Open(ws);
        render = &engine::RenderModule::Install(App(), std::move(window),
                                                std::make_unique<engine::GlRenderServer>());
        engine::UI::Install(App(), &render->Pipeline());
        auto& cam = GetScene().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.55f, 0.8f, 1.0f, 1);
    }
    /// A copy of the template at `path`; none when it does not load.
    engine::SceneObject* Load(const char* path) {
        auto* original = engine::AssetDatabase::Load<engine::Template>(path);
        return original ? engine::Instantiate(*original) : nullptr;
    }
    /// The screen as a PNG in the temporary folder, to be looked at.
    void Shot(const std::string& name) {
        auto pixels = render->Pipeline().ReadScreen();
        EXPECT_TRUE(
            engine::WritePng((std::filesystem::temp_directory_path() / name).string(), W, H, pixels.data()));
    }
    // Reads the whole screen back on every call, so a test that samples many points pays for as
    // many readbacks.
    Rgba Pixel(int x, int y) { return PixelAt(render->Pipeline().ReadScreen(), W, x, y); }

    engine::RenderModule* render = nullptr;
};

}  // namespace test
