#pragma once
#include <string>
#include <vector>

#include <memory>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

namespace test {

/// Runs a pass's Execute for a camera and returns what it recorded, line by line.
inline std::vector<std::string> Recorded(engine::ScriptableRenderPass& pass, engine::Camera* camera,
                                         engine::RenderTextureDescriptor target = {
                                             720, 1280, 24, engine::TextureFilter::Bilinear}) {
    engine::ScriptableRenderContext context(engine::CommandContext{});
    context.KeepListing();
    engine::RenderingData data;
    data.cameraData.camera = camera;
    data.cameraData.cameraTargetDescriptor = target;
    pass.Execute(context, data);
    return context.ExecutedListing();
}

/// A camera on a new object of `scene`, tagged as given.
inline engine::Camera& MakeCamera(engine::Scene& scene, const std::string& tag) {
    engine::SceneObject& object = scene.CreateObject("Camera " + tag);
    object.SetTag(tag);
    return *object.AddComponent<engine::Camera>();
}

/// A world with a main camera and a material without a shader (keywords and values only); the pooled
/// targets and global values a pass leaves behind go with the world.
class PassTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        material = std::make_shared<engine::Material>(nullptr);
        camera = &MakeCamera(GetScene(), "MainCamera");
    }

    std::shared_ptr<engine::Material> material;
    engine::Camera* camera = nullptr;
};

/// Sets the screen size for one test and puts the previous one back.
class ScreenSize {
public:
    ScreenSize(int width, int height) : width_(engine::Screen::Width()), height_(engine::Screen::Height()) {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSize() { engine::Screen::SetSize(width_, height_); }

private:
    int width_, height_;
};

}  // namespace test
