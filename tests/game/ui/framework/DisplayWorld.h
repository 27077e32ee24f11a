#pragma once
#include <string>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace test {

/// A fresh saved state, tweens and a small English table for the counters' and bars' formats.
class DisplayWorld : public GameplayWorld {
protected:
    static void SetUpTestSuite() { engine::RegisterEngineTypes(); }
    void SetUp() override {
        GameplayWorld::SetUp();
        engine::InstallTweens(App());
        LocalizationManager::SetTableSource([] {
            return std::vector<TextAsset>{{"Texts",
                                           "Key\tEnglish\n"
                                           "ScoreFormat\tScore {0}\n"
                                           "CompletedPctFormat\t{0}% completed\n"
                                           "Cheer\t[\"Nice!\",\"Great!\"]\n"
                                           "Plain\tjust words\n"}};
        });
    }
    void TearDown() override {
        LocalizationManager::SetTableSource({});
        GameplayWorld::TearDown();
    }

    engine::SceneObject& MakeObject(const std::string& name, engine::Transform* parent = nullptr) {
        return GetScene().CreateObjectWith<engine::RectTransform>(name, parent);
    }
    /// A component of class C on an object with a label child whose authored text is `authored`; made
    /// in one batch so the label exists when C wakes.
    template <class C>
    C& WithLabel(const std::string& authored, engine::Transform* parent = nullptr) {
        engine::Scene::CreationBatch batch(GetScene());
        engine::SceneObject& o = MakeObject("Display", parent);
        MakeObject("Label", &o.GetTransform()).AddComponent<engine::Text>()->SetText(authored);
        return *o.AddComponent<C>();
    }
    static engine::Text& LabelOf(engine::Component& c) {
        return *c.GetSceneObject().template GetComponentInChildren<engine::Text>(true);
    }
};

}  // namespace test
