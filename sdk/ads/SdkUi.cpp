/*
 * Builds UI screens out of scene objects: MakeScreen makes a root with its canvas and scaler,
 * MakeRect hangs rectangles below a parent, and AddImage, AddText and MakeButton put visible
 * components on those rectangles. The functions keep no state; the makers return a reference to
 * what they made, so a caller works from the root down to the leaves. FitToSafeArea reads the
 * scale of the canvas above its rectangle, so the rectangle must already sit under that canvas.
 */
#include "sdk/ads/SdkUi.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace adsdk::SdkUi {

namespace {
constexpr engine::Vector2 ReferenceResolution{1080, 1920};
}

engine::SceneObject& MakeScreen(engine::Scene& scene, const std::string& name, int sortingOrder) {
    // The batch lives until the return, so the root and the components added here are all made
    // inside it.
    engine::Scene::CreationBatch batch(scene);
    engine::SceneObject& root = scene.CreateObjectWith<engine::RectTransform>(name);
    root.SetKeepAcrossLoads(true);
    root.AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    // The whole reference stays on screen at any shape (a landscape window gets wider margins).
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // The event system is added to this root only when none is current, so a second screen does
    // not bring a second one.
    if (!engine::EventSystem::Current()) root.AddComponent<engine::EventSystem>();
    return root;
}

engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::SceneObject& object =
        parent.GetScene().CreateObjectWith<engine::RectTransform>(name, &parent.GetTransform());
    // The object was just created with a RectTransform as its transform, which is what makes this
    // downcast valid.
    auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

engine::Image& AddImage(engine::RectTransform& rect, const engine::Color& color, bool catchesPointer) {
    auto* image = rect.GetSceneObject().AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesPointer);
    return *image;
}

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, int fontSize,
                      const engine::Color& color, engine::TextAnchor alignment) {
    auto* label = rect.GetSceneObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Text lets the pointer through, so a click on a button's label reaches the background image
    // behind it.
    label->SetRaycastTarget(false);
    return *label;
}

engine::Button& MakeButton(engine::RectTransform& rect, const std::string& label, const engine::Color& color,
                           const engine::Color& textColor, int fontSize, std::function<void()> onClick) {
    // The background is the part that catches the pointer. It is made before the button because
    // the button takes it as its target graphic.
    engine::Image& background = AddImage(rect, color, true);
    auto* button = rect.GetSceneObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(&background);
    button->OnClick().AddListener(std::move(onClick));
    // Anchors from 0 to 1 with the default zero offsets stretch the label over the whole button,
    // whatever its size.
    engine::RectTransform& text = MakeRect(rect.GetSceneObject(), "Label", {0, 0}, {1, 1});
    AddText(text, label, fontSize, textColor);
    return *button;
}

void FitToSafeArea(engine::RectTransform& rect) {
    auto* canvas = rect.GetComponentInParent<engine::Canvas>();
    // Without a canvas above, or with a scale of zero, 1 is used, which keeps the divisions below
    // defined.
    float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    engine::ScreenRect safe = engine::Screen::SafeArea();
    rect.SetAnchors({0, 0}, {1, 1});
    // The safe area is in screen pixels and offsets are in canvas units, hence the division. The
    // upper offset is negative because it points inwards from the top right corner. With a height
    // of 2400, safe.y 60, safe.height 2220 and scale 1.5, the bottom inset is 60 / 1.5 = 40 and
    // the top offset is -(2400 - 2220 - 60) / 1.5 = -80.
    rect.SetOffsetMin({safe.x / scale, safe.y / scale});
    rect.SetOffsetMax({-(width - safe.width - safe.x) / scale, -(height - safe.height - safe.y) / scale});
}

}  // namespace adsdk::SdkUi
