/*
 * Checks that level labels, on a canvas or in the scene, show the saved level index through a
 * format text, and when they refresh. The label's authored text is the key into a small
 * localization table installed for each test. A changed index does not show by itself: the label
 * picks it up when LevelTransitionStarted is raised or its display is enabled again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/ui/screens/LevelIndexDisplay.h"
#include "game/ui/screens/LevelIndexDisplaySceneObject.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

class LevelIndexDisplayTest : public test::ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        LocalizationManager::SetTableSource([] {
            return std::vector<TextAsset>{{"Texts", "Key\tEnglish\nLevelFormat\tLevel {0}\n"}};
        });
    }
    void TearDown() override {
        // The table source is static and would outlive the test, so it is replaced with an empty
        // one.
        LocalizationManager::SetTableSource({});
        ScreensWorld::TearDown();
    }
    /// A label of kind L authored with `key`, and the display D above it with `offset`.
    template <class D, class L>
    L& MakeLabel(const std::string& key, int offset) {
        // The batch spans the whole build because the display is added before its offset is set,
        // and the tests read the label right after this returns.
        engine::Scene::CreationBatch batch(GetScene());
        engine::SceneObject& o = MakeObject("Display");
        L* label = MakeObject("Label", &o.GetTransform()).AddComponent<L>();
        label->SetText(key);
        test::SetField(*o.AddComponent<D>(), "offset", offset);
        return *label;
    }
};

TEST_F(LevelIndexDisplayTest, CanvasAndSceneLabelsShowIndexPlusOffsetPlusOne) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(0);
    auto& canvas = MakeLabel<LevelIndexDisplay, engine::Text>("LevelFormat", 0);
    // Index 0 plus offset 2 plus 1 gives level 3.
    auto& scene = MakeLabel<LevelIndexDisplaySceneObject, engine::TextMesh>("LevelFormat", 2);
    auto& raw =
        MakeLabel<LevelIndexDisplay, engine::Text>("#{0}", 0);  // no translation: the key is the format
    EXPECT_EQ(canvas.GetText(), "Level 1");
    EXPECT_EQ(scene.GetText(), "Level 3");
    EXPECT_EQ(raw.GetText(), "#1");
}

TEST_F(LevelIndexDisplayTest, AnIndexChangedDuringTheSummaryShowsOnceTheTransitionCovers) {
    auto& canvas = MakeLabel<LevelIndexDisplay, engine::Text>("LevelFormat", 0);
    auto& scene = MakeLabel<LevelIndexDisplaySceneObject, engine::TextMesh>("LevelFormat", 0);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(5);
    EXPECT_EQ(canvas.GetText(), "Level 1");
    LevelTransitionStarted().Invoke();
    EXPECT_EQ(canvas.GetText(), "Level 6");
    EXPECT_EQ(scene.GetText(), "Level 6");
    // No transition event follows this change, so only enabling the parent, which holds the
    // display, can explain the 7.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(6);
    canvas.GetSceneObject().GetTransform().Parent()->GetSceneObject().SetActive(false);
    canvas.GetSceneObject().GetTransform().Parent()->GetSceneObject().SetActive(true);  // enabled again
    EXPECT_EQ(canvas.GetText(), "Level 7");
}

}  // namespace
