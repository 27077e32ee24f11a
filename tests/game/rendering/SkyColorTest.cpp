// An arena's flat sky is the main camera's clear colour: the arena switched on last gives it, one going
// away puts nothing back, and other cameras keep their own.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/rendering/SkyColor.h"
#include "tests/support/WorldTest.h"

namespace {

class SkyColorTest : public test::WorldTest {
protected:
    engine::Camera& MakeCamera(const char* name, const char* tag) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        if (*tag) object.SetTag(tag);
        return *object.AddComponent<engine::Camera>();
    }
    engine::SceneObject& MakeSky(const char* name, engine::Color color) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.AddComponent<SkyColor>()->color = color;
        return object;
    }
};

TEST_F(SkyColorTest, TheArenaSwitchedOnLastColoursTheMainCameraOnly) {
    engine::Camera& main = MakeCamera("Main Camera", "MainCamera");
    engine::Camera& preview = MakeCamera("Preview Camera", "");
    const engine::Color previewColor = preview.backgroundColor;
    const engine::Color beach{0.7f, 0.9f, 1, 1}, carnival{0.12f, 0.1f, 0.3f, 1};

    engine::SceneObject& first = MakeSky("Beach", beach);
    Step();
    EXPECT_EQ(main.backgroundColor, beach);

    MakeSky("Carnival", carnival);  // the next level spawns behind the cover, then the old one goes
    Step();
    GetScene().Destroy(first);
    Step();
    EXPECT_EQ(main.backgroundColor, carnival);
    EXPECT_EQ(preview.backgroundColor, previewColor);
}

TEST_F(SkyColorTest, AnArenaMadeBeforeTheCameraColoursItAtItsStart) {
    const engine::Color kitchen{1, 0.87f, 0.74f, 1};
    MakeSky("Kitchen", kitchen);
    engine::Camera& main = MakeCamera("Main Camera", "MainCamera");
    Step();
    EXPECT_EQ(main.backgroundColor, kitchen);
}

}  // namespace
