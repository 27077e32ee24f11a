#pragma once
#include <algorithm>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"
#include "tests/support/WorldTest.h"

namespace test {

/// A headless world with a screen of a chosen size and helpers to build UI trees in it.
class UITest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::SetSize(400, 300);
    }

    engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::SceneObject& o = GetScene().CreateObjectWith<engine::RectTransform>(name);
        auto* canvas = o.AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return *canvas;
    }

    engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent) {
        engine::SceneObject& o = GetScene().CreateObjectWith<engine::RectTransform>(name, &parent);
        return static_cast<engine::RectTransform&>(o.GetTransform());
    }

    /// A rect placed by its lower-left corner and size in the parent (anchors and pivot at lower-left).
    engine::RectTransform& MakeBox(const std::string& name, engine::Transform& parent, float x, float y,
                                   float w, float h) {
        engine::RectTransform& r = MakeRect(name, parent);
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta({w, h});
        r.SetAnchoredPosition({x, y});
        return r;
    }

    engine::Image& MakeImage(const std::string& name, engine::Transform& parent, float x, float y, float w,
                             float h) {
        return *MakeBox(name, parent, x, y, w, h).GetSceneObject().AddComponent<engine::Image>();
    }

    /// World rectangle (pixels) of a rect transform without rotation: lower-left and size.
    static engine::Rect WorldRect(const engine::RectTransform& r) {
        engine::Vector3 c[4];
        r.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

/// The rectangle around every vertex of a UI mesh.
inline engine::Rect MeshBounds(const engine::UIMesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::UIVertex& v : m.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace test
