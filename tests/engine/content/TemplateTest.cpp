/*
 * Follows a template from JSON text to live objects and back. AssetDatabase::Load checks and keeps
 * the template without touching the scene, Instantiate builds a copy from it, and TemplateWriter
 * turns a copy into JSON again. Most tests share one Player template that uses each supported kind
 * of field, nests a Rig and holds references in both directions. The central rule is that
 * references stay inside the copy they belong to, and that they are set before any hook runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateWriter.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::AssetDatabase;
using engine::SceneObject;
using engine::Template;

// A rig with a hold point: nested into the player below.
const char* kRig = R"({
  "class": "Template",
  "root": {
    "name": "Rig",
    "children": [
      {"name": "HoldPoint", "transform": {"position": [0, 1.5, 0.5]},
       "components": [{"class": "Journal", "fields": {"_note": "hold", "_seen": "Rig"}}]}
    ]
  }
})";

// A reference path starts at the root's name, and ":Class" after it picks a component. Hand is
// inactive and its Everything disabled, to show that both settings are kept. The second range
// leaves out "max" and "_range" leaves out "min", to show what an absent value becomes. The Rig
// entry has no name, so the copy keeps the template's own, and its override keys are relative to
// the Rig.
const char* kPlayer = R"({
  "class": "Template",
  "root": {
    "name": "Player",
    "tag": "Player",
    "layer": "Throwable",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [
      {"class": "Journal", "fields": {"_note": "root", "_seen": "Player/Arm/Hand"}},
      {"class": "Everything", "fields": {
        "_flag": true, "_count": 7, "_speed": 2.5, "_precise": 0.125, "_label": "hello",
        "_side": "Enemy", "_size": [1, 2], "_offset": {"x": 1, "y": 2, "z": 3}, "_tint4": [1, 2, 3, 4],
        "_color": "#FF800040", "_turn": [0, 0, 90],
        "_curve": [[0, 0, 0, "Infinity"], [1, 10]],
        "_mask": ["Water", 5],
        "_numbers": [3, 1, 2], "_switches": [true, false, true],
        "_ranges": [{"min": 1, "max": 2}, {"min": 3}], "_range": {"max": 9},
        "_target": "Player/Arm/Hand", "_point": "Player/Arm", "_peer": "Player/Arm/Hand:Everything",
        "_list": ["Player", null, "Player/Rig/HoldPoint"],
        "_shared": "data/Speed.json", "_spawn": "templates/Rig.json"
      }}
    ],
    "children": [
      {"name": "Arm", "children": [
        {"name": "Hand", "active": false, "layer": 4, "tag": "Hand",
         "components": [
           {"class": "Journal", "fields": {"_note": "hand"}},
           {"class": "Everything", "enabled": false, "fields": {"_peer": "Player:Everything", "_target": "Player"}}
         ]}
      ]},
      {"template": "templates/Rig.json", "transform": {"position": [0, 0, 1]},
       "overrides": {"HoldPoint:Journal": {"_note": "overridden", "_seen": "Player/Arm"}}}
    ]
  }
})";

class TemplateTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Player depends on the other two files: it nests the Rig and also refers to it in
        // "_spawn", and it refers to Speed.json in "_shared". Files are read only when a test
        // loads them, so the order of these writes does not matter.
        Write("templates/Rig.json", kRig);
        Write("templates/Player.json", kPlayer);
        Write("data/Speed.json", R"({"class": "NumberVariable", "fields": {"Value": 4}})");
    }

    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and null is returned; the caller's own ASSERT then ends the test. Each call makes a new
    // copy of the template.
    SceneObject* Spawn() {
        Template* t = AssetDatabase::Load<Template>("templates/Player.json");
        EXPECT_NE(t, nullptr);
        return t ? engine::Instantiate(*t) : nullptr;
    }
    // For paths that are known to exist, relative to `o` and without its name. It returns a
    // reference, so there is no null for the caller to test.
    static SceneObject& Child(SceneObject& o, const std::string& path) {
        engine::Transform* t = o.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->GetSceneObject();
    }
};

TEST_F(TemplateTest, CopyBuildsTheTreeWithItsSettingsAndCloneName) {
    SceneObject* player = Spawn();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "Player(Clone)");
    EXPECT_EQ(player->Tag(), "Player");
    // The template says "Throwable"; the project's layer names turn that into the number 6. Hand
    // below gives its layer as the number 4 directly.
    EXPECT_EQ(player->Layer(), 6);
    // Without a placement given, the root keeps the position, rotation and scale written in the
    // template.
    EXPECT_NEAR(player->GetTransform().LocalPosition().z, 3, 1e-6);
    EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(player->GetTransform().LocalScale().x, 2, 1e-6);

    SceneObject& hand = Child(*player, "Arm/Hand");
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_EQ(hand.Layer(), 4);
    EXPECT_EQ(hand.Tag(), "Hand");
    EXPECT_FALSE(hand.GetComponent<Everything>()->Enabled());
    // Only the copy's root carries the suffix; the nested rig keeps its own name.
    SceneObject& rig = Child(*player, "Rig");
    EXPECT_NEAR(rig.GetTransform().LocalPosition().z, 1, 1e-6);
    EXPECT_NEAR(Child(rig, "HoldPoint").GetTransform().LocalPosition().y, 1.5, 1e-6);
}

TEST_F(TemplateTest, EveryKindOfFieldIsRead) {
    SceneObject* player = Spawn();
    ASSERT_NE(player, nullptr);
    // A reference to the component in the copy, so these are the values a running game would see,
    // not the JSON.
    Everything& e = *player->GetComponent<Everything>();
    EXPECT_TRUE(e._flag);
    EXPECT_EQ(e._count, 7);
    EXPECT_FLOAT_EQ(e._speed, 2.5f);
    EXPECT_DOUBLE_EQ(e._precise, 0.125);
    EXPECT_EQ(e._label, "hello");
    EXPECT_EQ(e._side, Side::Enemy);
    EXPECT_FLOAT_EQ(e._size.y, 2);
    // Written as an object with x, y and z, where the other vectors are arrays; both forms are
    // accepted.
    EXPECT_FLOAT_EQ(e._offset.z, 3);
    EXPECT_FLOAT_EQ(e._tint4.w, 4);
    EXPECT_FLOAT_EQ(e._color.r, 1);
    // "#FF800040" holds two hex digits each for red, green, blue and alpha: 80 is 128, about
    // 0.502, and 40 is 64, about 0.251.
    EXPECT_NEAR(e._color.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(e._color.a, 64 / 255.0f, 1e-6);
    EXPECT_NEAR(e._turn.EulerAngles().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(e._curve.Evaluate(0.5f), 0);  // the infinite out-tangent makes a step
    EXPECT_FLOAT_EQ(e._curve.Evaluate(1), 10);
    // Names and numbers can be mixed in a mask. "Water" is layer 4, so bits 4 and 5 are set: 16 +
    // 32 = 48.
    EXPECT_EQ(e._mask.value, (1u << 4) | (1u << 5));
    EXPECT_EQ(e._numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(e._switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(e._ranges.size(), 2u);
    // The second range gives only "min", so "max" stays at 0 and takes nothing from the entry
    // before it.
    EXPECT_FLOAT_EQ(e._ranges[1].min, 3);
    EXPECT_FLOAT_EQ(e._ranges[1].max, 0);
    EXPECT_FLOAT_EQ(e._range.max, 9);
    ASSERT_TRUE(e._shared);
    EXPECT_FLOAT_EQ(e._shared->Value, 4);
    // The field holds the shared template itself, ready to be copied later, and not an instance of
    // it.
    EXPECT_EQ(e._spawn.Get(), AssetDatabase::Load<Template>("templates/Rig.json"));
}

TEST_F(TemplateTest, ReferencesResolveInsideEachNewCopy) {
    SceneObject* first = Spawn();
    SceneObject* second = Spawn();
    ASSERT_TRUE(first && second);
    // The same checks run on both copies, so a reference that leaked into the other copy would
    // fail in one of the two rounds.
    for (SceneObject* copy : {first, second}) {
        Everything& root = *copy->GetComponent<Everything>();
        SceneObject& hand = Child(*copy, "Arm/Hand");
        EXPECT_EQ(root._target.Get(), &hand);
        EXPECT_EQ(root._point.Get(), &Child(*copy, "Arm").GetTransform());
        EXPECT_EQ(root._peer.Get(), hand.GetComponent<Everything>());
        EXPECT_EQ(hand.GetComponent<Everything>()->_peer.Get(), &root);  // back to the root: a cycle
        EXPECT_EQ(hand.GetComponent<Everything>()->_target.Get(), copy);
        ASSERT_EQ(root._list.size(), 3u);
        // The path says "Player" although the copy is called "Player(Clone)", so paths follow the
        // template's names and the suffix does not break them.
        EXPECT_EQ(root._list[0].Get(), copy);
        // A null in the list keeps its place as an empty reference, so the entries after it do not
        // move up.
        EXPECT_FALSE(root._list[1]);
        // A path from the outer template may reach into the nested one.
        EXPECT_EQ(root._list[2].Get(), &Child(*copy, "Rig/HoldPoint"));
    }
    EXPECT_NE(first->GetComponent<Everything>()->_target.Get(),
              second->GetComponent<Everything>()->_target.Get());
    // Destroying one copy leaves the other's references whole and the first's testing false.
    engine::Ref<Everything> firstRoot = first->GetComponent<Everything>();
    // Destroys at once, without waiting for a Step. The component is held in a Ref beforehand
    // because `first` must not be used afterwards.
    GetScene().DestroyImmediate(*first);
    EXPECT_FALSE(firstRoot);
    EXPECT_TRUE(second->GetComponent<Everything>()->_target);
}

TEST_F(TemplateTest, HooksRunAfterEveryFieldInCreationOrderAndStartAtTheNextFrame) {
    SceneObject* player = Spawn();
    ASSERT_NE(player, nullptr);
    // Depth-first, parents first, components in listed order; the inactive hand is not woken; the
    // nested rig's own fields come first, then the override replaces them.
    std::vector<std::string> expected = {
        "Awake Player(Clone) root sees Hand",
        "OnEnable Player(Clone) root sees Hand",
        "Awake HoldPoint overridden sees Arm",
        "OnEnable HoldPoint overridden sees Arm",
    };
    // Hand has a Journal too, and its absence here shows that an inactive object gets neither
    // Awake nor OnEnable.
    EXPECT_EQ(Journal::Lines(), expected);
    Journal::Lines().clear();
    // Start is left to the next frame, so making a copy runs only the first two hooks.
    Step();
    // Again nothing from Hand: being inactive, it gets no Start either.
    expected = {"Start Player(Clone) root sees Hand", "Start HoldPoint overridden sees Arm"};
    EXPECT_EQ(Journal::Lines(), expected);
}

TEST_F(TemplateTest, PlacementAndParentAreHonoured) {
    Template* t = AssetDatabase::Load<Template>("templates/Rig.json");
    ASSERT_NE(t, nullptr);
    SceneObject& holder = GetScene().CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    // With only a parent given, the copy sits at the template's own local position, here the
    // origin, so its world x is the holder's 10.
    SceneObject* local = engine::Instantiate(*t, &holder.GetTransform());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_NEAR(local->GetTransform().Position().x, 10, 1e-5);

    // A position given along with a parent is in world space: x ends up 0 and not 10, although the
    // holder stands at 10.
    SceneObject* placed =
        engine::Instantiate(*t, {0, 5, 0}, engine::Quaternion::Euler(0, 180, 0), &holder.GetTransform());
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->GetTransform().Position().y, 5, 1e-5);
    EXPECT_NEAR(placed->GetTransform().Position().x, 0, 1e-5);
    // HoldPoint lies at z 0.5 in the rig. The half turn about y takes it to -0.5, so this shows
    // that the given rotation reaches the children.
    EXPECT_NEAR(Child(*placed, "HoldPoint").GetTransform().Position().z, -0.5, 1e-5);

    // An empty reference gives null and a logged error, so a caller with an unset template field
    // gets an answer it can test.
    EXPECT_EQ(engine::Instantiate(engine::Ref<Template>()), nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "The template to copy is missing"));
}

TEST_F(TemplateTest, ATemplateIsCheckedWithoutRunningHooks) {
    // Player has Journals and nested objects, so building it in the scene would leave traces in
    // both checks below.
    ASSERT_NE(AssetDatabase::Load<Template>("templates/Player.json"), nullptr);
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

// Numbers rounded to 1e-4, so that Euler angles that went through a quaternion compare equal.
nlohmann::json Rounded(const nlohmann::json& j) {
    // For example 89.99997 becomes 899999.7, rounds to 900000 and ends as 90. Whole numbers are
    // not floats here and pass through unchanged, as do strings, booleans and null.
    if (j.is_number_float()) return std::round(j.get<double>() * 1e4) / 1e4;
    if (j.is_array() || j.is_object()) {
        // Works on a copy and replaces each value in place. For an object the iterator stands for
        // the value, so the keys stay as they are.
        nlohmann::json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = Rounded(*it);
        return out;
    }
    return j;
}

TEST_F(TemplateTest, AWrittenCopyLoadsBackIntoTheSameTree) {
    SceneObject* first = Spawn();
    ASSERT_NE(first, nullptr);
    // Writing starts from the live copy and not from the loaded template, so the JSON has to be
    // worked out from objects and pointers.
    nlohmann::json written = engine::TemplateWriter::Write(*first);
    const nlohmann::json& root = written["root"];
    // The "(Clone)" suffix is left out, so the root's name agrees again with the paths in the
    // fields, which begin with "Player".
    EXPECT_EQ(root["name"], "Player");
    EXPECT_EQ(root["layer"], "Throwable");  // by its name in the project
    // Component 1 is Everything; Journal comes first in the list.
    EXPECT_EQ(root["components"][1]["fields"]["_peer"], "Player/Arm/Hand:Everything");
    // The template said just "Player/Arm" for this field. The writer spells out the component, so
    // the text differs from the original but means the same object.
    EXPECT_EQ(root["components"][1]["fields"]["_point"], "Player/Arm:Transform");
    EXPECT_EQ(root["components"][1]["fields"]["_side"], "Enemy");
    EXPECT_EQ(root["components"][1]["fields"]["_shared"], "data/Speed.json");
    // Child 0 of the root is Arm and its child 0 is Hand. Its inactive and disabled states must be
    // written, or the copy read back would wake it.
    EXPECT_EQ(root["children"][0]["children"][0]["active"], false);
    EXPECT_EQ(root["children"][0]["children"][0]["components"][1]["enabled"], false);

    engine::ContentProblems problems;
    // Read from memory; no file of this name is written. The template belongs to this test through
    // the unique_ptr and not to AssetDatabase.
    std::unique_ptr<Template> again = Template::FromJson(written, "written.json", problems);
    ASSERT_NE(again, nullptr) << (problems.Empty() ? "" : problems.All()[0].ToString());
    SceneObject* second = engine::Instantiate(*again);
    ASSERT_NE(second, nullptr);
    // Compares the second writing with the first, not with kPlayer, because the writer may choose
    // other spellings than the hand-written text.
    EXPECT_EQ(Rounded(engine::TemplateWriter::Write(*second)), Rounded(written));
    // Equal JSON would not show which copy a pointer leads to, so the references are also checked
    // to stay inside the second one.
    EXPECT_EQ(second->GetComponent<Everything>()->_peer.Get(),
              Child(*second, "Arm/Hand").GetComponent<Everything>());
    // The override made on the nested Rig survives the round trip: HoldPoint still sees Arm and
    // not the Rig named in kRig.
    EXPECT_EQ(Child(*second, "Rig/HoldPoint").GetComponent<Journal>()->_seen.Get(), &Child(*second, "Arm"));
}

}  // namespace
}  // namespace contenttest
