// Camera conversions, headless (null render server).
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

class CameraTest : public test::WorldTest {
protected:
    // The base set-up runs first because the scene is used right after it. The size fixes the
    // numbers below: the centre pixel is (360, 640). The camera belongs to its scene object; the
    // fixture just points to it.
    void SetUp() override {
        test::WorldTest::SetUp();
        Screen::SetSize(720, 1280);
        SceneObject& o = GetScene().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({1, 2, -10});
        o.GetTransform().SetRotation(Quaternion::Euler(10, 20, 0));
        camera_ = o.AddComponent<Camera>();
    }
    Camera* camera_ = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, MainCameraIsTheTaggedOne) {
    SceneObject& other = GetScene().CreateObject("Other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera_);
    // A camera without the tag is not used as a substitute: two cameras still exist, but Main()
    // gives null.
    camera_->GetSceneObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    struct Case {
        Vector3 screen;  // pixels, z = distance in front
        bool ortho;
    };
    const Case cases[] = {{{360, 640, 5}, false},     {{0, 0, 1}, false},    {{719, 1279, 50}, false},
                          {{100, 1200, 0.5f}, false}, {{360, 640, 5}, true}, {{10, 20, 30}, true}};
    for (const Case& c : cases) {
        camera_->orthographic = c.ortho;
        Vector3 world = camera_->ScreenToWorldPoint(c.screen);
        // The tolerance grows with distance, since the same rounding error weighs more far away:
        // 0.02 up to a depth of 1, and 1.0 at depth 50.
        ExpectNear(camera_->WorldToScreenPoint(world), c.screen, 0.02f * std::max(1.0f, c.screen.z),
                   "round trip");
        Ray ray = camera_->ScreenPointToRay(c.screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-4f);
        // The point lies on the ray through the same pixel.
        Vector3 along = world - ray.origin;
        // Taking away the part of the offset that runs along the ray leaves its distance from the
        // ray. This needs a direction of unit length, checked above.
        Vector3 off = along - ray.direction * Vector3::Dot(along, ray.direction);
        EXPECT_LT(off.Magnitude(), 1e-3f * std::max(1.0f, c.screen.z)) << "off the ray";
    }
}

TEST_F(CameraTest, CentreRayRunsAlongTheForwardFromTheNearPlane) {
    Ray ray = camera_->ScreenPointToRay({360, 640, 0});
    const Transform& t = camera_->GetTransform();
    ExpectNear(ray.direction, t.Forward(), 1e-4f, "direction");
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, t.Position() + t.Forward() * camera_->nearClipPlane, 1e-3f, "origin");
}

TEST_F(CameraTest, WorldPointsLandWhereExpectedOnScreenAndViewport) {
    camera_->GetTransform().SetPosition({0, 0, 0});
    camera_->GetTransform().SetRotation(Quaternion::Identity());
    // About 5.77 units, and 3.25 for the half width. A point at both halves therefore lands on the
    // corner (720, 1280), and half the height downwards gives y = 640 - 320 = 320.
    const float halfHeight = std::tan(30 * Mathf::Deg2Rad) * 10;  // at 10 units with a 60 degree view
    const float halfWidth = halfHeight * 720.0f / 1280.0f;
    struct Case {
        Vector3 world, screen;
    };
    const Case cases[] = {{{0, 0, 10}, {360, 640, 10}},
                          {{halfWidth, halfHeight, 10}, {720, 1280, 10}},
                          {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
                          {{halfWidth, 0, 10}, {720, 640, 10}},
                          {{0, -halfHeight * 0.5f, 10}, {360, 320, 10}}};
    for (const Case& c : cases) {
        ExpectNear(camera_->WorldToScreenPoint(c.world), c.screen, 0.05f, "screen");
        Vector3 vp = camera_->WorldToViewportPoint(c.world);
        // The viewport divides pixels by the screen size, so its edges are 0 and 1, while z stays
        // the distance of 10.
        ExpectNear(vp, {c.screen.x / 720, c.screen.y / 1280, 10}, 1e-4f, "viewport");
    }
    // Behind the camera: negative distance.
    EXPECT_LT(camera_->WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    // Once a target is set, its 200 by 100 pixels replace the screen's 720 by 1280: the aspect is
    // 2, and a point straight ahead lands on (100, 50).
    RenderTexture rt(200, 100);
    camera_->SetTargetTexture(&rt);
    EXPECT_EQ(camera_->PixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera_->Aspect(), 2.0f);
    Vector3 sp = camera_->WorldToScreenPoint(camera_->GetTransform().Position() +
                                             camera_->GetTransform().Forward() * 4);
    ExpectNear(sp, {100, 50, 4}, 0.01f, "centre of the texture");
}

}  // namespace
