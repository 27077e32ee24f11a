// The rating prompt as the player sees it: its template drawn on real GL at a phone's 1080x1920.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UI.h"
#include "game/foundation/types/FoundationTypes.h"
#include "game/ui/framework/FrameworkTypes.h"
#include "game/ui/screens/RatePanel.h"
#include "game/ui/screens/ScreensTypes.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

constexpr int W = 1080, H = 1920;

class RatePanelRenderTest : public test::ScreensWorld {
protected:
    static void SetUpTestSuite() {
        ScreensWorld::SetUpTestSuite();
        RegisterFoundationTypes();
        RegisterFrameworkTypes();
        RegisterScreensTypes();
        engine::TextEngine::Install(std::make_unique<engine::FreeTypeTextServer>());
    }
    void SetUp() override {
        ScreensWorld::SetUp();
        ASSERT_TRUE(test::GlTestContext::Get().Ok()) << "no GL context";
        engine::Graphics::SetServer(&test::GlTestContext::Get().Server());
        auto window = std::make_unique<engine::NullWindowServer>();
        engine::WindowSettings ws;
        ws.width = W;
        ws.height = H;
        window->Open(ws);
        render = &engine::RenderModule::Install(App(), std::move(window), std::make_unique<engine::GlRenderServer>());
        engine::UI::Install(App(), &render->Pipeline());
        auto& cam = GetScene().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.55f, 0.8f, 1.0f, 1);
    }
    void TearDown() override {
        ScreensWorld::TearDown();
        engine::Graphics::SetServer(nullptr);
    }
    test::Rgba Pixel(int x, int y) { return test::PixelAt(render->Pipeline().ReadScreen(), W, x, y); }

    engine::RenderModule* render = nullptr;
};

TEST_F(RatePanelRenderTest, TheCardShowsItsStarsFilledUpToTheRating) {
    auto* original = engine::AssetDatabase::Load<engine::Template>("templates/UI/RatePanel.json");
    ASSERT_TRUE(original);
    engine::SceneObject* root = engine::Instantiate(*original);
    ASSERT_TRUE(root);
    RatePanel* panel = root->GetComponent<RatePanel>();
    Step();
    EXPECT_FALSE(Showing(*panel)) << "starts hidden";
    panel->Show(false);
    panel->SetRating(4);
    Step(2);
    std::string shot = (std::filesystem::temp_directory_path() / "splat-rate-panel.png").string();
    auto pixels = render->Pipeline().ReadScreen();
    EXPECT_TRUE(engine::WritePng(shot, W, H, pixels.data()));
    // The card is opaque in the middle; star 4 is filled, star 5 is not.
    engine::Transform* stars = root->GetTransform().Find("Content/Card/Stars");
    ASSERT_TRUE(stars);
    auto centre = [&](const char* name) {
        auto* rect = static_cast<engine::RectTransform*>(stars->Find(name));
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);  // screen pixels: the canvas spans the screen
        engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return std::pair<int, int>(static_cast<int>(c.x), static_cast<int>(c.y));
    };
    auto [fx, fy] = centre("Star4");
    auto [ex, ey] = centre("Star5");
    test::Rgba filled = Pixel(fx, fy), empty = Pixel(ex, ey);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[2], 100) << "gold";
    EXPECT_LT(std::abs(empty[0] - empty[2]), 40) << "grey";
    EXPECT_TRUE(test::Near(Pixel(W / 2, H / 2 + 200), {255, 247, 230, 255}, 2)) << "the card";

}

}  // namespace
