// The same frame on the null render server: nothing drawn, the same work submitted.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/servers/null/NullRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

// Puts a 360 by 640 null window and a null render server under a real RenderModule, so a test can
// step the frame loop and then read what was submitted and presented.
class HeadlessPipelineTest : public test::WorldTest {
protected:
    void SetUp() override {
        test::WorldTest::SetUp();
        auto window = std::make_unique<NullWindowServer>();
        WindowSettings ws;
        ws.width = 360;
        ws.height = 640;
        window->Open(ws);
        // Install takes ownership of both servers, so the raw pointers must be taken before the
        // moves; after them the unique_ptrs are null.
        window_ = window.get();
        auto server = std::make_unique<NullRenderServer>();
        server_ = server.get();
        module_ = &RenderModule::Install(App(), std::move(window), std::move(server));
    }
    NullWindowServer* window_ = nullptr;
    NullRenderServer* server_ = nullptr;
    RenderModule* module_ = nullptr;
};

TEST_F(HeadlessPipelineTest, FrameSubmitsTheVisibleRenderersAndPresents) {
    SceneObject& cam = GetScene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    // The renderers below get a bare pointer, so this shared_ptr has to stay in scope while the
    // frame is drawn.
    auto material = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Lit.shader"));
    auto cube = MeshPrimitives::Cube();
    const Vector3 places[] = {{0, 0, 5}, {1, 0, 5}, {0, 0, -5}};  // the last is behind the camera
    for (const Vector3& p : places) {
        SceneObject& o = GetScene().CreateObject("Cube");
        o.GetTransform().SetPosition(p);
        o.AddComponent<MeshFilter>()->SetMesh(cube);
        o.AddComponent<MeshRenderer>()->SetSharedMaterial(material.get());
    }
    Step();
    // Three cubes less the one at z = -5 leaves two draws; the two visible cubes share a mesh and
    // a material and still count separately.
    EXPECT_EQ(server_->Stats().drawCalls, 2);
    EXPECT_EQ(module_->Pipeline().LastFrame().cameras, 1);
    EXPECT_EQ(window_->FramesPresented(), 1);
    EXPECT_EQ(Screen::Width(), 360);
}

TEST_F(HeadlessPipelineTest, RenderScaleSizesTheCameraTargetWithoutAGpu) {
    GetScene().CreateObject("Main Camera").AddComponent<Camera>();
    // Set before the step, since the target is sized during the frame: 360 * 0.5 = 180 and 640 *
    // 0.5 = 320.
    module_->Pipeline().Asset().SetRenderScale(0.5f);
    Step();
    EXPECT_EQ(module_->Pipeline().LastFrame().lastCameraTargetWidth, 180);
    EXPECT_EQ(module_->Pipeline().LastFrame().lastCameraTargetHeight, 320);
}

TEST_F(HeadlessPipelineTest, WindowEventsReachInputScreenAndTheFrameLoop) {
    std::vector<WindowEventType> lifecycle;
    // The listener writes to the local vector by reference, so the vector must outlive every step
    // that can call it.
    App().SetLifecycleListener([&](WindowEventType t) { lifecycle.push_back(t); });
    WindowEvent down;
    down.type = WindowEventType::PointerDown;
    down.x = 30;
    down.y = 40;
    window_->PushEvent(down);
    WindowEvent focus;
    focus.type = WindowEventType::FocusLost;
    window_->PushEvent(focus);
    // The events and the new size are all queued up before one Step, which has to deliver them
    // together.
    window_->Resize(400, 800);
    Step();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_EQ(Input::PointerPosition(), Vector2(30, 40));
    EXPECT_EQ(Screen::Height(), 800);
    // Exact equality also proves that the pointer press and the resize do not reach the lifecycle
    // listener.
    EXPECT_EQ(lifecycle, std::vector<WindowEventType>{WindowEventType::FocusLost});
    WindowEvent quit;
    quit.type = WindowEventType::Quit;
    window_->PushEvent(quit);
    Step();
    EXPECT_TRUE(App().QuitRequested());
}

// A plain TEST without the fixture: no RenderModule is installed here, so the types are registered
// by hand before the lookups.
TEST(RenderTypes, ComponentsAndAssetsAreCreatableByName) {
    RegisterRenderTypes();
    for (const char* name : {"Camera", "Light", "MeshFilter", "MeshRenderer"}) {
        const TypeInfo* t = TypeRegistry::Find(name);
        // Fatal, because the next line dereferences t.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NE(TypeRegistry::CreateComponent(*t), nullptr) << name;
    }
    EXPECT_NE(TypeRegistry::CreateAsset(*TypeRegistry::Find("RenderPipelineAsset")), nullptr);
}

}  // namespace
