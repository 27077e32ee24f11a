// A lit scene through the whole pipeline on real GL: pixels, render scale, features, overlays, screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Blitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenTint.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/servers/null/NullWindowServer.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
using test::Byte;
using test::Near;
using test::PixelAt;
using test::Rgba;

namespace {

/// Inverts the camera picture through a temporary copy, after transparent objects.
class InvertFeature : public ScriptableRendererFeature {
public:
    class Pass : public ScriptableRenderPass {
    public:
        std::shared_ptr<Material> material;
        int executed = 0;
        // The camera target cannot be read and written in the same draw, so the picture goes to a
        // temporary copy first and returns through pass 1 of the material, which inverts. The copy
        // is only 16 x 16, so detail is lost on the way; tests using this feature should sample
        // well inside areas of one colour.
        void Execute(ScriptableRenderContext& context, RenderingData&) override {
            CommandBuffer* cmd = CommandBufferPool::Get("Invert");
            int copy = Shader::PropertyToID("_InvertCopy");
            cmd->GetTemporaryRT(copy, 16, 16, 0, TextureFilter::Bilinear);
            cmd->Blit(RenderTargetIdentifier::CameraTarget(), copy);
            cmd->Blit(copy, RenderTargetIdentifier::CameraTarget(), material.get(), 1);
            // The buffer has to be run before it goes back to the pool, as it may not be used
            // after Release. The temporary target stays allocated until FrameCleanup.
            context.ExecuteCommandBuffer(*cmd);
            CommandBufferPool::Release(cmd);
            ++executed;
        }
        // Pairs with the GetTemporaryRT in Execute through the same property id. Without it the
        // copy would stay marked as in use in the pool.
        void FrameCleanup(CommandBuffer& cmd) override {
            cmd.ReleaseTemporaryRT(Shader::PropertyToID("_InvertCopy"));
        }
    };
    Pass pass;
    int created = 0;
    // Builds what lasts across frames. The pass is queued by address in AddRenderPasses, so the
    // feature object, which holds it as a member, has to outlive the frames that run it.
    void Create() override {
        ++created;
        pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
        pass.material = std::make_shared<Material>(test::TintShader());
    }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(&pass);
    }
};

// Builds a small application with a window server that shows nothing but a real GL render server,
// plus one camera, one light and two materials. The screen is taller than wide, so mixing up width
// and height shows. Tests add meshes, run frames and read the screen back.
class RenderSceneTest : public test::GlTest {
protected:
    static constexpr int W = 90, H = 160;

    void SetUp() override {
        // The base fixture comes first, since everything below needs its GL context. TearDown runs
        // in the opposite order.
        test::GlTest::SetUp();
        ApplicationSettings s;
        s.width = W;
        s.height = H;
        app_ = std::make_unique<Application>(s);
        auto window = std::make_unique<NullWindowServer>();
        WindowSettings ws;
        ws.width = W;
        ws.height = H;
        window->Open(ws);
        // The application takes over the window, so it is sized and opened beforehand. The module,
        // camera and light pointers kept in the fixture belong to the application and are dead
        // once app_ is reset.
        module_ = &RenderModule::Install(*app_, std::move(window), std::make_unique<GlRenderServer>());
        Scene& scene = app_->GetScene();
        SceneObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera_ = cam.AddComponent<Camera>();
        camera_->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
        SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(0, 0, 0));  // shines along +z, onto the wall
        light_ = sun.AddComponent<Light>();
        lit_ = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Lit.shader"));
        lit_->SetColor("_Color", Color(1, 0.5f, 0.2f, 1));
        // LitChannel has no rim term, so the rim light is turned off to let the shader match it.
        lit_->SetFloat("_RimStrength", 0);
        unlit_ = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Unlit.shader"));
        unlit_->SetColor("_Color", Color(0, 1, 0, 1));
    }
    void TearDown() override {
        // The application goes first, while the base fixture's GL context is still there for
        // whatever it has to free. A test that has already reset app_ passes through here without
        // effect.
        app_.reset();
        test::GlTest::TearDown();
    }

    // The renderer is given a bare material pointer, so the caller keeps the material alive for as
    // long as frames are run.
    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, const Vector3& pos, const Vector3& scale, Material* m) {
        // The name has to be read here, before the mesh pointer is moved into the filter below.
        SceneObject& o = app_->GetScene().CreateObject(mesh->Name());
        o.GetTransform().SetLocalPosition(pos);
        o.GetTransform().SetLocalScale(scale);
        o.AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return *r;
    }
    // Projects the point with the camera as it is now and reads the whole finished screen, so a
    // frame must have been run since the last change. Fractions are cut off to get the pixel. This
    // works at any render scale, as both sides use full screen coordinates.
    Rgba ScreenPixel(const Vector3& world) {
        Vector3 sp = camera_->WorldToScreenPoint(world);
        auto px = module_->Pipeline().ReadScreen();
        return PixelAt(px, W, static_cast<int>(sp.x), static_cast<int>(sp.y));
    }

    std::unique_ptr<Application> app_;
    RenderModule* module_ = nullptr;
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    std::shared_ptr<Material> lit_, unlit_;
};

/// The lit colour of a surface facing the camera (normal -z) under a light along +z, from the shader's
/// own formula: albedo * (ambient + light * mix(1 - shade, 1, smoothstep(step - soft, step + soft, n.l))).
float LitChannel(float albedo, float ambient, float light, float ndl) {
    // These must agree with the values the lit shader uses; changing them there means changing
    // them here. At n.l = 1, t and the band are 1, and albedo 1 with ambient 0.2 and light 0.6
    // gives 0.8. At n.l = -1 the band is 0, giving 0.2 + 0.6 * 0.65 = 0.59.
    const float step = 0.1f, soft = 0.15f, shade = 0.35f;
    float t = std::clamp((ndl - (step - soft)) / (2 * soft), 0.0f, 1.0f);
    float band = t * t * (3 - 2 * t);
    return albedo * (ambient + light * ((1 - shade) + shade * band));
}

TEST_F(RenderSceneTest, LitWallAndUnlitCubeShowExpectedPixels) {
    RenderPipelineAsset& asset = module_->Pipeline().Asset();
    asset.ambientColor = Color(0.2f, 0.2f, 0.2f, 1);
    light_->color = Color(0.6f, 0.6f, 0.6f, 1);
    // A wall facing the camera, lit head-on (n.l = 1), and a small cube in front of it.
    AddMesh(MeshPrimitives::Quad(), {0, 0, 10}, {20, 20, 1}, lit_.get());
    // Its front face is at z = 4.75 and reaches 0.25 from the axis, so it hides only about 0.53 of
    // the wall each way at z = 10. The wall samples at (2, 3) and (-2, -3) are well clear of it.
    AddMesh(MeshPrimitives::Cube(), {0, 0, 5}, {0.5f, 0.5f, 0.5f}, unlit_.get());
    app_->RunFrame();
    Rgba wall{Byte(LitChannel(1, 0.2f, 0.6f, 1)), Byte(LitChannel(0.5f, 0.2f, 0.6f, 1)),
              Byte(LitChannel(0.2f, 0.2f, 0.6f, 1)), 255};
    EXPECT_TRUE(Near(ScreenPixel({2, 3, 10}), wall));
    EXPECT_TRUE(Near(ScreenPixel({-2, -3, 10}), wall));
    EXPECT_TRUE(Near(ScreenPixel({0, 0, 5}), {0, 255, 0, 255}));
    // Lit per vertex, a flat wall looks the same.
    lit_->EnableKeyword("USE_VERTEX_LIGHTING");
    app_->RunFrame();
    // The wall is flat, so the normal and the light are the same at each corner and interpolating
    // the result changes nothing.
    EXPECT_TRUE(Near(ScreenPixel({2, 3, 10}), wall));
    lit_->DisableKeyword("USE_VERTEX_LIGHTING");
    // Turn the light away: the wall falls into the shade band, the unlit cube does not change.
    light_->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    app_->RunFrame();
    // The light now comes from behind, but the wall does not fall to black or to ambient alone:
    // the shade band keeps 0.65 of the light, so red goes from 0.8 to 0.59.
    Rgba shaded{Byte(LitChannel(1, 0.2f, 0.6f, -1)), Byte(LitChannel(0.5f, 0.2f, 0.6f, -1)),
                Byte(LitChannel(0.2f, 0.2f, 0.6f, -1)), 255};
    EXPECT_TRUE(Near(ScreenPixel({2, 3, 10}), shaded));
    EXPECT_TRUE(Near(ScreenPixel({0, 0, 5}), {0, 255, 0, 255}));
}

TEST_F(RenderSceneTest, EmptyViewShowsTheBackgroundColour) {
    app_->RunFrame();
    auto px = module_->Pipeline().ReadScreen();
    EXPECT_TRUE(Near(PixelAt(px, W, 3, 3), {Byte(0.1f), Byte(0.2f), Byte(0.3f), 255}));
    EXPECT_TRUE(Near(PixelAt(px, W, W - 2, H - 2), {Byte(0.1f), Byte(0.2f), Byte(0.3f), 255}));
}

TEST_F(RenderSceneTest, RenderScaleBelowOneRendersSmallerAndFillsTheScreen) {
    AddMesh(MeshPrimitives::Cube(), {0, 0, 5}, {1, 1, 1}, unlit_.get());
    module_->Pipeline().Asset().SetRenderScale(0.5f);
    app_->RunFrame();
    // The camera target shrinks to 45 x 80 while the screen stays 90 x 160.
    EXPECT_EQ(module_->Pipeline().LastFrame().lastCameraTargetWidth, W / 2);
    EXPECT_EQ(module_->Pipeline().LastFrame().lastCameraTargetHeight, H / 2);
    EXPECT_TRUE(Near(ScreenPixel({0, 0, 5}), {0, 255, 0, 255}));
    auto px = module_->Pipeline().ReadScreen();
    // The very last pixel of the screen: a small picture copied without stretching would not reach
    // it.
    EXPECT_TRUE(Near(PixelAt(px, W, W - 1, H - 1), {Byte(0.1f), Byte(0.2f), Byte(0.3f), 255}));
    // Going back to full scale shows that the target is sized from the asset again for the next
    // frame and not kept from the first one.
    module_->Pipeline().Asset().SetRenderScale(1);
    app_->RunFrame();
    EXPECT_EQ(module_->Pipeline().LastFrame().lastCameraTargetWidth, W);
}

TEST_F(RenderSceneTest, FeaturePassRunsAfterTransparentsAndOverlaysDrawAfterIt) {
    auto feature = std::make_shared<InvertFeature>();
    module_->Pipeline().Asset().AddFeature(feature);
    auto glass = std::make_shared<Material>(RenderAssets::LoadShader("shaders/UnlitTransparent.shader"));
    glass->SetColor("_Color", Color(1, 0, 0, 1));  // opaque colour through the transparent queue
    AddMesh(MeshPrimitives::Quad(), {-1, 0, 5}, {1, 1, 1}, glass.get());
    // The overlay paints a 4 x 4 white block at the bottom-left of the final picture.
    auto white = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Unlit.shader"));
    static auto quad = MeshPrimitives::Quad();
    // The callback refers to the local material, so that must stay alive while frames run. It
    // replaces the global view-projection with one where a unit is a pixel and the origin is at
    // the bottom left: a quad centred at (2, 2) and scaled by 4 covers pixels 0..3.
    module_->Pipeline().AddOverlay([&](const OverlayContext& o) {
        Shader::SetGlobalMatrix("_MatrixVP", Matrix4x4::Ortho(0, static_cast<float>(o.width), 0,
                                                              static_cast<float>(o.height), -1, 1));
        Graphics::DrawMeshNow(*quad, Matrix4x4::TRS({2, 2, 0}, Quaternion::Identity(), {4, 4, 1}), *white);
    });
    // Two frames tell set-up from per-frame work: Create must have run once and Execute twice.
    app_->RunFrames(2);
    EXPECT_EQ(feature->created, 1);
    EXPECT_EQ(feature->pass.executed, 2);
    // Cyan is red inverted. Had the pass run before the transparent queue, the quad would have
    // been drawn over the inverted picture and stayed red.
    EXPECT_TRUE(Near(ScreenPixel({-1, 0, 5}), {0, 255, 255, 255}));  // the red quad, inverted
    auto px = module_->Pipeline().ReadScreen();
    EXPECT_TRUE(
        Near(PixelAt(px, W, W - 3, H - 3), {255 - Byte(0.1f), 255 - Byte(0.2f), 255 - Byte(0.3f), 255}));
    EXPECT_TRUE(Near(PixelAt(px, W, 1, 1), {255, 255, 255, 255}));  // the overlay is not inverted
}

TEST_F(RenderSceneTest, ATintFromTheOverlaysIsLaidOverTheCopyToTheScreenWhenOneIsMade) {
    const Color white(1, 1, 1, 0.5f);
    std::vector<bool> offers;
    // The source is told whether this frame can take a tint, and each answer is recorded. It
    // returns a tint even when told no, so the second frame also checks that the pipeline then
    // leaves it out.
    module_->Pipeline().SetScreenTintSource([&](int width, int height, bool canTake) {
        EXPECT_EQ(width, W);
        EXPECT_EQ(height, H);
        offers.push_back(canTake);
        return ScreenTint{white};
    });
    const Rgba background{Byte(0.1f), Byte(0.2f), Byte(0.3f), 255};
    // Half-strength white over the background: 0.1 * 0.5 + 0.5 = 0.55, and likewise 0.6 and 0.65.
    const Rgba halfWhite{Byte(0.55f), Byte(0.6f), Byte(0.65f), 255};
    // At render scale 0.5 the camera's picture is copied onto the screen: the tint goes with it.
    module_->Pipeline().Asset().SetRenderScale(0.5f);
    app_->RunFrame();
    auto px = module_->Pipeline().ReadScreen();
    EXPECT_TRUE(Near(PixelAt(px, W, 3, 3), halfWhite));
    EXPECT_TRUE(Near(PixelAt(px, W, W - 2, H - 2), halfWhite));
    // At full scale the camera draws straight into the screen texture: no copy, so none is taken.
    module_->Pipeline().Asset().SetRenderScale(1);
    app_->RunFrame();
    px = module_->Pipeline().ReadScreen();
    EXPECT_TRUE(Near(PixelAt(px, W, 3, 3), background));
    // Exactly one call a frame, including the frame that cannot use the tint.
    EXPECT_EQ(offers, (std::vector<bool>{true, false}));
}

TEST_F(RenderSceneTest, UnderAnOpaqueTintTheScreenCamerasAreNotDrawn) {
    module_->Pipeline().SetScreenTintSource(
        [](int, int, bool) { return ScreenTint{Color(1, 0.8f, 0.2f, 1)}; });
    // A scale below one brings in the copy to the screen that carries the tint; at full scale
    // there is none and the tint could not replace the cameras' picture.
    module_->Pipeline().Asset().SetRenderScale(0.5f);
    AddMesh(MeshPrimitives::Cube(), {0, 0, 5}, {1, 1, 1}, unlit_.get());
    app_->RunFrame();
    // The count is the real check: the opaque tint would hide the green cube even if the camera
    // had been drawn.
    EXPECT_EQ(module_->Pipeline().LastFrame().cameras, 0);
    EXPECT_TRUE(Near(ScreenPixel({0, 0, 5}), {255, 204, 51, 255}));
}

/// Writes the camera depth (as red) over the picture after opaque objects.
class DepthToColorFeature : public ScriptableRendererFeature {
public:
    class Pass : public ScriptableRenderPass {
    public:
        std::shared_ptr<Material> material;
        void Execute(ScriptableRenderContext& context, RenderingData&) override {
            CommandBuffer cmd;
            // Source and destination are both the camera target. The shader ignores the picture
            // and writes only depth, so every pixel of the colour is replaced.
            cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(),
                     material.get(), 0);
            context.ExecuteCommandBuffer(cmd);
        }
    };
    Pass pass;
    void Create() override {
        const char* fs =
            "in vec2 v_UV; uniform sampler2D _CameraDepthTexture; out vec4 o;\n"
            "void main() { o = vec4(texture(_CameraDepthTexture, v_UV).r, 0.0, 0.0, 1.0); }\n";
        pass.material = std::make_shared<Material>(test::FullScreenShader("DepthToColor", {{"Show", fs}}));
        // By this point the opaque objects have been drawn, so their depth is there to be read.
        pass.renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(&pass);
    }
};

TEST_F(RenderSceneTest, DepthTextureHoldsTheOpaqueDepth) {
    module_->Pipeline().Asset().depthTexture = true;
    module_->Pipeline().Asset().AddFeature(std::make_shared<DepthToColorFeature>());
    camera_->farClipPlane = 20;
    AddMesh(MeshPrimitives::Quad(), {0, 0, 5}, {1, 1, 1}, unlit_.get());
    app_->RunFrame();
    // Window depth of a point 5 units ahead: the projection's z / w mapped from -1..1 to 0..1.
    Vector3 ndc = camera_->ProjectionMatrix().MultiplyPoint({0, 0, -5});
    // A view-space point ahead of the camera has negative z, hence the -5 above for a quad at
    // world z = 5. Taking the value from the camera's own projection keeps the check valid for
    // other clip planes.
    EXPECT_TRUE(Near(ScreenPixel({0, 0, 5}), {Byte((ndc.z + 1) / 2), 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel({3, 5, 10}), {255, 0, 0, 255}));  // nothing there: the far plane
}

TEST_F(RenderSceneTest, VolumeBlendsItsEffectByWeight) {
    // The profile mixes the picture towards black by _Weight.
    const char* fs =
        "in vec2 v_UV; uniform sampler2D _MainTex; uniform float _Weight; out vec4 o;\n"
        "void main() { vec4 c = texture(_MainTex, v_UV); o = vec4(c.rgb * (1.0 - _Weight), 1.0); }\n";
    auto profile = std::make_shared<Material>(test::FullScreenShader("Darken", {{"Darken", fs}}));
    auto* volume = app_->GetScene().CreateObject("Blink").AddComponent<PostProcessVolume>();
    volume->profile = profile.get();
    AddMesh(MeshPrimitives::Cube(), {0, 0, 5}, {1, 1, 1}, unlit_.get());
    // One volume is changed between frames, so each weight must reach the shader anew. The cube's
    // green goes from 1 to 0.5 to 0; weight 0 must leave the picture as it was.
    const float weights[] = {0, 0.5f, 1};
    for (float w : weights) {
        volume->weight = w;
        app_->RunFrame();
        EXPECT_TRUE(Near(ScreenPixel({0, 0, 5}), {0, Byte(1 - w), 0, 255})) << w;
    }
}

TEST_F(RenderSceneTest, CameraWithTargetTextureRendersIntoIt) {
    RenderTexture rt(32, 16, 24);
    camera_->SetTargetTexture(&rt);
    camera_->backgroundColor = Color(1, 0, 1, 1);
    AddMesh(MeshPrimitives::Cube(), {0, 0, 5}, {1, 1, 1}, unlit_.get());
    // Renders the one camera directly, without running a frame of the application. The target has
    // its own depth buffer and a different shape from the screen.
    camera_->Render();
    auto px = rt.ReadPixels(0, 0, 32, 16);
    EXPECT_TRUE(Near(PixelAt(px, 32, 16, 8), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 32, 1, 1), {255, 0, 255, 255}));
    Texture2D picture(32, 16);
    picture.ReadPixels(rt, 0, 0, 32, 16);
    // The same pixel as above, now through the texture's own readback and compared exactly.
    EXPECT_EQ(picture.GetPixel32(16, 8), Color32(0, 255, 0, 255));
}

TEST_F(RenderSceneTest, ScreenshotOnExitWritesTheLastFrame) {
    test::TempDirectory dir;
    std::string path = (dir / "exit_shot.png").string();
    AddMesh(MeshPrimitives::Cube(), {0, 0, 5}, {1, 1, 1}, unlit_.get());
    module_->SetScreenshotOnExit(path);
    app_->RunFrame();
    // Worked out before the reset, because the camera dies with the application.
    Vector3 centre = camera_->WorldToScreenPoint({0, 0, 5});
    // The file is written while the application shuts down, so it can only be loaded after this
    // line.
    app_.reset();  // the end of the run
    auto shot = Texture2D::LoadPNG(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), W);
    EXPECT_EQ(shot->GetPixel32(static_cast<int>(centre.x), static_cast<int>(centre.y)),
              Color32(0, 255, 0, 255));
    std::filesystem::remove(path);
}

/// The picture drawn into the window's back buffer against the one drawn into the screen texture. The
/// test context's window is 64 x 64, so the screen here fits inside it.
class RenderIntoWindowTest : public test::GlTest {};

TEST_F(RenderIntoWindowTest, TheWindowGetsTheSamePictureAsTheScreenTexture) {
    constexpr int S = 48;
    ApplicationSettings s;
    s.width = S;
    s.height = S;
    Application app(s);
    auto window = std::make_unique<NullWindowServer>();  // swaps nothing, so the back buffer stays readable
    WindowSettings ws;
    ws.width = S;
    ws.height = S;
    window->Open(ws);
    RenderModule& module = RenderModule::Install(app, std::move(window), std::make_unique<GlRenderServer>());
    auto* camera = app.GetScene().CreateObject("Main Camera").AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    auto invert = std::make_shared<InvertFeature>();
    module.Pipeline().Asset().AddFeature(invert);
    auto unlit = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Unlit.shader"));
    unlit->SetColor("_Color", Color(0, 1, 0, 1));
    SceneObject& cube = app.GetScene().CreateObject("Cube");
    // Off centre, so that a picture mirrored left to right would not compare equal.
    cube.GetTransform().SetLocalPosition({0.5f, 0, 5});
    cube.AddComponent<MeshFilter>()->SetMesh(MeshPrimitives::Cube());
    cube.AddComponent<MeshRenderer>()->SetSharedMaterial(unlit.get());
    auto white = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Unlit.shader"));
    static auto quad = MeshPrimitives::Quad();
    module.Pipeline().AddOverlay([&](const OverlayContext& o) {
        Shader::SetGlobalMatrix("_MatrixVP", Matrix4x4::Ortho(0, static_cast<float>(o.width), 0,
                                                              static_cast<float>(o.height), -1, 1));
        Graphics::DrawMeshNow(*quad, Matrix4x4::TRS({3, 3, 0}, Quaternion::Identity(), {6, 6, 1}), *white);
    });
    // Both routes to the screen are covered: at scale 1 the camera draws straight into it, while
    // at 0.5 its smaller picture is copied up. For each, one frame goes to the texture and the
    // next, with the same scene, to the window.
    for (float scale : {1.0f, 0.5f}) {
        module.Pipeline().Asset().SetRenderScale(scale);
        module.Pipeline().SetDrawIntoWindow(false);
        app.RunFrame();
        const std::vector<uint8_t> texture = module.Pipeline().ReadScreen();
        module.Pipeline().SetDrawIntoWindow(true);
        // Whatever the screen texture held is no longer the picture: clear it to see that it is not read.
        Graphics::Server().BindRenderTarget(module.Pipeline().ScreenTarget().GpuTarget(), S, S);
        // Red appears nowhere in the expected picture, so a ReadScreen that still looked at the
        // texture would fail the comparison below.
        Graphics::Server().Clear(true, true, Color(1, 0, 0, 1));
        app.RunFrame();
        const std::vector<uint8_t> intoWindow = module.Pipeline().ReadScreen();
        ASSERT_EQ(intoWindow.size(), texture.size()) << scale;
        // Compared byte for byte, with no tolerance. The two samples after it guard against both
        // pictures being wrong in the same way, for example both empty.
        EXPECT_EQ(intoWindow, texture) << scale;
        EXPECT_TRUE(Near(PixelAt(intoWindow, S, 1, 1), {255, 255, 255, 255})) << scale;  // the overlay
        EXPECT_TRUE(Near(PixelAt(intoWindow, S, S - 2, S - 2),
                         {255 - Byte(0.1f), 255 - Byte(0.2f), 255 - Byte(0.3f), 255}))
            << scale;  // the inverted background
    }
    // Two scales with two frames each: the pass also ran when drawing into the window.
    EXPECT_EQ(invert->pass.executed, 4);
}

}  // namespace
