#pragma once
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/Panel.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace test {

/// A panel that writes down its hooks.
class RecordingPanel : public Panel {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void OnShow() override {
        Panel::OnShow();
        if (calls) calls->push_back("OnShow");
    }
    void OnHide() override {
        Panel::OnHide();
        if (calls) calls->push_back("OnHide");
    }
};

/// A headless world with tweens and helpers to put a panel with its content into the scene.
class PanelWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
    }

    /// A panel object with a content child holding the group; the panel's fields as content sets them.
    template <class P = RecordingPanel>
    P& MakePanel(const std::string& name = "Panel") {
        engine::SceneObject& root = GetScene().CreateObjectWith<engine::RectTransform>(name);
        engine::SceneObject& c =
            GetScene().CreateObjectWith<engine::RectTransform>("Content", &root.GetTransform());
        auto* group = c.AddComponent<engine::CanvasGroup>();
        auto* panel = root.AddComponent<P>();
        SetField(*panel, "content", engine::Ref<engine::CanvasGroup>(group));
        return *panel;
    }
    static engine::CanvasGroup& ContentOf(Panel& p) { return *p.Content(); }
    static bool ContentActive(Panel& p) { return p.Content()->GetSceneObject().ActiveSelf(); }
    static float ContentScale(Panel& p) { return p.Content()->GetTransform().LocalScale().x; }
};

}  // namespace test
