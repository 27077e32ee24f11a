/*
 * Loads scene files into the running scene and checks what is built, in which order the hooks run
 * and what survives a reload. Journal components write a line for each hook, naming the object
 * they refer to, so one list shows both the order and whether references were set in time. Load
 * acts at once, while RequestReload and LoadAtEndOfFrame take effect during the next Step. The
 * last test stands apart: it loads a template and checks the two ways an object can ask for a
 * rectangle transform.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "engine/content/Template.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::SceneFile;

// A scene has no single root, so reference paths start at the name of a top-level object. Manager
// refers forward to Spawn, and Spawn back to Manager, so neither order of creation alone could
// satisfy both. The nesting entry renames the rig, so its parts are reached through EnemyRig.
// There are four Journals in all: on Manager, Spawn, Hold and EnemyRig.
const char* kScene = R"({
  "class": "Scene",
  "objects": [
    {"name": "Manager", "keepAcrossLoads": true,
     "components": [{"class": "Journal", "fields": {"_note": "kept", "_seen": "Level/Spawn"}}]},
    {"name": "Level", "children": [
      {"name": "Spawn", "components": [{"class": "Journal", "fields": {"_note": "spawn", "_seen": "Manager"}}]},
      {"template": "t/Rig.json", "name": "EnemyRig",
       "components": [{"class": "Journal", "fields": {"_note": "extra", "_seen": "Level/EnemyRig/Hold"}}]}
    ]}
  ]
})";

class SceneFileTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Inside the template the root is called Rig, and "_seen" uses that name. The reference
        // still holds after the scene renames the copy, which is why Hold is expected to see
        // EnemyRig.
        Write("t/Rig.json", R"({"class": "Template", "root": {"name": "Rig", "children": [
            {"name": "Hold", "components": [{"class": "Journal", "fields": {"_note": "hold", "_seen": "Rig"}}]}]}})");
        Write("s/Game.json", kScene);
    }
};

TEST_F(SceneFileTest, LoadingBuildsEverythingThenWakesInCreationOrderThenStartsAtTheFirstFrame) {
    ASSERT_TRUE(SceneFile::Load(GetScene(), "s/Game.json"));
    // Every reference was set before the first hook ran (Manager sees an object created after it).
    // The rig's extra component on its root comes after the rig's own children.
    std::vector<std::string> expected = {
        "Awake Manager kept sees Spawn",  "OnEnable Manager kept sees Spawn",
        "Awake Spawn spawn sees Manager", "OnEnable Spawn spawn sees Manager",
        "Awake Hold hold sees EnemyRig",  "OnEnable Hold hold sees EnemyRig",
        "Awake EnemyRig extra sees Hold", "OnEnable EnemyRig extra sees Hold",
    };
    EXPECT_EQ(Journal::Lines(), expected);
    EXPECT_NE(GetScene().Find("Level/EnemyRig/Hold"), nullptr);  // a nested copy keeps its name, no suffix
    // Cleared so that the lines counted next come from the frame alone.
    Journal::Lines().clear();
    Step();
    // One Start for each of the four Journals, and no second Awake or OnEnable.
    EXPECT_EQ(Journal::Lines().size(), 4u);
    EXPECT_EQ(Journal::Lines()[0], "Start Manager kept sees Spawn");
}

TEST_F(SceneFileTest, ReloadRebuildsTheSceneAndKeepsWhatIsKeptAcrossLoads) {
    ASSERT_TRUE(SceneFile::Load(GetScene(), "s/Game.json"));
    Step();
    // Held as Ref and not as raw pointers, because a Ref tests false once its object is destroyed,
    // which is what the checks below ask.
    engine::Ref<engine::SceneObject> level = GetScene().Find("Level");
    engine::Ref<engine::SceneObject> manager = GetScene().Find("Manager");
    Journal::Lines().clear();

    // Takes no path: the scene is rebuilt from the file it was loaded from. The old objects are
    // replaced in the Step that follows.
    GetScene().RequestReload();
    Step();
    EXPECT_FALSE(level);
    EXPECT_TRUE(manager);
    // A new Level, since the old one's Ref is already false. The five Journals counted next are
    // the kept Manager's plus the file's four.
    EXPECT_NE(GetScene().Find("Level"), nullptr);
    // The kept manager stays and the file makes a second one, as a scene reload does.
    EXPECT_EQ(GetScene().FindObjectsOfType<Journal>().size(), 5u);
    // This comes from the new Manager: the Spawn that the kept one referred to was destroyed with
    // the old Level.
    EXPECT_EQ(Journal::Lines().front(), "Awake Manager kept sees Spawn");

    // True here means only that the file was accepted; the swap waits for Step.
    ASSERT_TRUE(SceneFile::LoadAtEndOfFrame(GetScene(), "s/Game.json"));
    EXPECT_NE(GetScene().Find("Level"), nullptr);  // not before the end of the frame
    Step();
    // Both Managers are marked as kept, the second having come from the same file. Those 2 stay,
    // the other 3 Journals go, and the file adds 4: 2 + 4 = 6.
    EXPECT_EQ(GetScene().FindObjectsOfType<Journal>().size(), 6u);
}

}  // namespace
}  // namespace contenttest

namespace contenttest {
namespace {

TEST_F(ContentTest, AnObjectTakesARectangleTransformFromItsComponentListOrItsTransform) {
    // Panel asks for its RectTransform through the component list, Label through "class" in its
    // transform.
    Write("t/Panel.json", R"({"class": "Template", "root": {"name": "Panel",
        "components": [{"class": "RectTransform", "fields": {"sizeDelta": [200, 50], "pivot": [0, 0]}}],
        "children": [{"name": "Label", "transform": {"class": "RectTransform", "anchoredPosition": [10, 20]}}]}})");
    auto* t = engine::AssetDatabase::Load<engine::Template>("t/Panel.json");
    ASSERT_NE(t, nullptr);
    engine::SceneObject* panel = engine::Instantiate(*t);
    ASSERT_NE(panel, nullptr);
    // GetTransform returns the base type. Casting a pointer gives null for a plain transform,
    // where casting a reference would throw.
    auto* rect = dynamic_cast<engine::RectTransform*>(&panel->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 200);
    EXPECT_FLOAT_EQ(rect->Pivot().x, 0);
    EXPECT_EQ(panel->Components().size(), 1u);  // the entry became the transform, not a second component
    auto* label = dynamic_cast<engine::RectTransform*>(
        &panel->GetTransform().GetChild(0)->GetSceneObject().GetTransform());
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->AnchoredPosition().y, 20);
}

}  // namespace
}  // namespace contenttest
