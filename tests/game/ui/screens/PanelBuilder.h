#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/game/gameplay/FieldSetter.h"

namespace test {

/// Puts a screen into a scene the way content does: the panel's object is built inactive, its fields
/// (content group, buttons, groups) are set, and `Open` activates it, so the panel wakes with everything
/// wired.
template <class P>
class PanelBuilder {
public:
    PanelBuilder(engine::Scene& scene, const std::string& name) : scene_(scene) {
        root_ = &scene.CreateObjectWith<engine::RectTransform>(name);
        root_->SetActive(false);
        engine::SceneObject& content = Child("Content");
        group_ = content.AddComponent<engine::CanvasGroup>();
        panel_ = root_->AddComponent<P>();
        SetField(*panel_, "content", engine::Ref<engine::CanvasGroup>(group_));
    }

    /// A button under the content, set as the panel's field `field`.
    engine::Button& Button(const std::string& field, engine::Transform* parent = nullptr) {
        auto* button = Child(field, parent).template AddComponent<engine::Button>();
        SetField(*panel_, field, engine::Ref<engine::Button>(button));
        return *button;
    }
    engine::Toggle& Toggle(const std::string& field) {
        auto* toggle = Child(field).template AddComponent<engine::Toggle>();
        SetField(*panel_, field, engine::Ref<engine::Toggle>(toggle));
        return *toggle;
    }
    /// A group under the content, set as the panel's field `field`.
    engine::CanvasGroup& Group(const std::string& field) {
        auto* group = Child(field).template AddComponent<engine::CanvasGroup>();
        SetField(*panel_, field, engine::Ref<engine::CanvasGroup>(group));
        return *group;
    }
    template <class T>
    void Set(const std::string& field, const T& value) {
        SetField(*panel_, field, value);
    }
    P& Open() {
        root_->SetActive(true);
        return *panel_;
    }
    engine::CanvasGroup& Content() const { return *group_; }

private:
    engine::SceneObject& Child(const std::string& name, engine::Transform* parent = nullptr) {
        return scene_.CreateObjectWith<engine::RectTransform>(name, parent ? parent : &ContentTransform());
    }
    engine::Transform& ContentTransform() const {
        return group_ ? group_->GetTransform() : root_->GetTransform();
    }

    engine::Scene& scene_;
    engine::SceneObject* root_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    P* panel_ = nullptr;
};

}  // namespace test
