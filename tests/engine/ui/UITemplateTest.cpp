/*
 * Parses a button template from JSON, instantiates it under a canvas and checks that the resulting
 * objects carry the authored layout, enum values and button state. Positions are compared in world
 * pixels on the fixture's 400 by 300 screen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentProblems.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

const char* kPlayButton = R"({
  "class": "Template",
  "root": {
    "name": "PlayButton",
    "components": [
      {"class": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                            "anchoredPosition": [-10, 10], "sizeDelta": [120, 40]}},
      {"class": "Image", "fields": {"color": [0.2, 0.4, 1, 1], "type": "Sliced"}},
      {"class": "Button", "fields": {"interactable": false, "colors": {"disabledColor": [1, 1, 1, 0.5]}}}
    ],
    "children": [
      {"name": "Label", "components": [
        {"class": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}},
        {"class": "Text", "fields": {"text": "Play", "fontSize": 20, "alignment": "MiddleCenter", "raycastTarget": false}}
      ]}
    ]
  }
})";

using UITemplate = test::UITest;

TEST_F(UITemplate, UIObjectsAreAuthoredInTemplatesLikeAnyOther) {
    // The template names its components by class, so the engine types are registered before it is
    // parsed.
    RegisterEngineTypes();
    ContentProblems problems;
    auto t = Template::FromJson(nlohmann::json::parse(kPlayButton), "templates/PlayButton.json", problems);
    ASSERT_TRUE(t) << (problems.Empty() ? "" : problems.All().front().message);
    Canvas& canvas = MakeCanvas();
    SceneObject* button = Instantiate(*t, canvas.Rect());
    ASSERT_NE(button, nullptr);
    auto* rect = dynamic_cast<RectTransform*>(&button->GetTransform());
    ASSERT_NE(rect, nullptr);
    // The anchor is the canvas's lower-right corner (400, 0), and the offset moves the pivot to
    // (390, 10). The pivot is the button's own lower-right corner, so its left edge is 390 - 120 =
    // 270.
    EXPECT_EQ(WorldRect(*rect), (Rect{270, 10, 120, 40}));
    auto* label = dynamic_cast<RectTransform*>(rect->Find("Label"));
    ASSERT_NE(label, nullptr);
    // The label stretches over its 120-wide parent and the size delta takes off 20, 10 on each
    // side: x = 280, width = 100.
    EXPECT_EQ(WorldRect(*label), (Rect{280, 10, 100, 40}));
    EXPECT_EQ(label->GetSceneObject().GetComponent<Text>()->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(button->GetComponent<Image>()->GetType(), Image::Type::Sliced);
    // The disabled button's own image takes the authored disabled tint.
    auto* b = button->GetComponent<Button>();
    EXPECT_FALSE(b->IsInteractable());
    // The JSON names no target graphic; the button is expected to use the Image on its own object.
    EXPECT_EQ(b->TargetGraphic(), button->GetComponent<Image>());
    EXPECT_EQ(button->GetComponent<Image>()->Tint(), (Color{1, 1, 1, 0.5f}));
}

}  // namespace
