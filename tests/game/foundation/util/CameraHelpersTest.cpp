/*
 * Checks the conversion from screen pixels to world positions and the bounds of an orthographic
 * camera against values worked out by hand. Each test sets the screen size first, since the
 * results depend on its aspect ratio, then builds a camera in the test's scene and compares.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/foundation/util/ExtensionMethods.h"
#include "game/foundation/util/MathUtils.h"
#include "tests/support/WorldTest.h"

namespace {
class CameraHelpersTest : public test::WorldTest {
protected:
    // The camera component sits on a new scene object, and the returned reference is used to set
    // the remaining camera fields before the helper under test is called.
    engine::Camera& MakeCamera(engine::Vector3 position, bool orthographic) {
        engine::SceneObject& object = GetScene().CreateObject("camera");
        object.GetTransform().SetPosition(position);
        auto* camera = object.AddComponent<engine::Camera>();
        camera->orthographic = orthographic;
        return *camera;
    }
};

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST_F(CameraHelpersTest, ScreenPointsMeetTheNearPlane) {
    engine::Screen::SetSize(540, 960);
    engine::Camera& camera = MakeCamera({2, 3, -10}, false);
    camera.nearClipPlane = 0.5f;
    // Half the near plane's height and width, from the vertical field of view.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180) * 0.5f;
    // With a half angle of 30 degrees the half height is about 0.2887, and the 540:960 aspect
    // makes the half width about 0.1624.
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    struct Case {
        engine::Vector2 pixel, world;
    };
    // Pixel (0, 0) is the lower left corner, and the middle pixel (270, 480) lands on the camera's
    // own x and y.
    const Case cases[] = {
        {{270, 480}, {2, 3}},
        {{0, 0}, {2 - halfWidth, 3 - halfHeight}},
        {{540, 960}, {2 + halfWidth, 3 + halfHeight}},
        {{540, 0}, {2 + halfWidth, 3 - halfHeight}},
    };
    for (const Case& c : cases) ExpectNear(MathUtils::ScreenToWorldPosition(c.pixel, camera), c.world);
}

TEST_F(CameraHelpersTest, OrthographicScreenPointsSpanTheView) {
    engine::Screen::SetSize(1000, 500);
    engine::Camera& camera = MakeCamera({-1, 4, 0}, true);
    camera.orthographicSize = 2;
    // The half height is the orthographic size 2, and the aspect 1000:500 doubles it to a half
    // width of 4.
    ExpectNear(MathUtils::ScreenToWorldPosition({0, 0}, camera), {-1 - 4, 4 - 2});
    // Pixel 750 is three quarters across: (0.75 * 2 - 1) * 4 = 2 to the right of the camera.
    ExpectNear(MathUtils::ScreenToWorldPosition({750, 500}, camera), {-1 + 2, 4 + 2});
}

TEST_F(CameraHelpersTest, OrthographicBoundsFollowTheScreenAspect) {
    struct Case {
        int width, height;
        float expectedWidth;
    };
    // The expected width is twice the orthographic size times the aspect, so 10 * 1080 / 1920 =
    // 5.625. The height stays 10 for all three screens.
    const Case cases[] = {{1080, 1920, 5.625f}, {1920, 1080, 17.777779f}, {500, 500, 10}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Camera& camera = MakeCamera({1, 2, 3}, true);
        camera.orthographicSize = 5;
        engine::Bounds bounds = ExtensionMethods::GetOrthographicBounds(camera);
        EXPECT_EQ(bounds.center, (engine::Vector3{1, 2, 3}));
        EXPECT_NEAR(bounds.Size().x, c.expectedWidth, 1e-4f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(bounds.Size().y, 10);
        EXPECT_FLOAT_EQ(bounds.extents.z, 100);
    }
}
