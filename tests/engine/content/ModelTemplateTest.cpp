// A model file named where a template goes: its node tree becomes the nested tree, and the nesting
// node's name, transform, components, children and overrides apply to it as to any nested template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateWriter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::AssetDatabase;
using engine::SceneObject;
using engine::Template;

// MultiPart.gltf: Root (no mesh) holding Right (a triangle) and Big (two triangles) with Top under Big.
const char* kProp = R"({"class": "Template", "root": {"name": "Prop", "children": [
  {"template": "meshes/MultiPart.gltf", "name": "Look", "transform": {"position": [0, 1, 0]},
   "components": [{"class": "Journal", "fields": {"_note": "look", "_seen": "Prop/Look/Root/Big/Top"}}],
   "children": [{"name": "Extra"}],
   "overrides": {"Root/Right:MeshRenderer": {"sortingOrder": 5}}}]}})";

// The templates name models by content path, so the two corpus models are copied into the content
// folder before any test body runs.
class ModelTemplateTest : public ContentTest {
protected:
    // Overriding SetUp replaces the base version, so it has to be called by hand, before the first
    // Write.
    void SetUp() override {
        ContentTest::SetUp();
        for (const char* model : {"MultiPart.gltf", "Skinned.gltf"}) {
            // Binary mode keeps the bytes as they are on disk; text mode may translate line ends
            // on some platforms.
            std::ifstream in(std::string(GLTF_CORPUS) + "/" + model, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            Write(std::string("meshes/") + model, text.str());
        }
        // Written for each test, including those that don't load it. The broken-model test relies
        // on this and only has to replace the model.
        Write("templates/Prop.json", kProp);
    }
    // The path is relative to `from` and leaves out its own name: "Root/Big" from Look, where the
    // template writes "Prop/Look/Root/Big". A path that leads nowhere gives null, so a test
    // asserts on the result before using it.
    static SceneObject* Find(SceneObject& from, const std::string& path) {
        engine::Transform* t = from.GetTransform().Find(path);
        return t ? &t->GetSceneObject() : nullptr;
    }
};

TEST_F(ModelTemplateTest, TheModelsNodesBecomeObjectsUnderTheNestingNode) {
    Template* prop = AssetDatabase::Load<Template>("templates/Prop.json");
    ASSERT_NE(prop, nullptr);
    SceneObject* copy = engine::Instantiate(*prop);
    ASSERT_NE(copy, nullptr);
    SceneObject* look = Find(*copy, "Look");
    ASSERT_NE(look, nullptr);
    // The 1 comes from the nesting node's transform in kProp, not from the model.
    EXPECT_NEAR(look->GetTransform().LocalPosition().y, 1, 1e-6);
    EXPECT_NE(Find(*look, "Extra"), nullptr);  // the nesting node's own children join the model's
    struct Part {
        const char* path;
        int vertices;  // 0: a node that only groups others
    };
    // Counts are of vertices, three for each triangle, so Big's two triangles give 6. The ASSERT
    // inside the loop ends the test at the first missing node, so the lines after the loop can use
    // these paths without a null check.
    for (const Part& p :
         {Part{"Root", 0}, Part{"Root/Right", 3}, Part{"Root/Big", 6}, Part{"Root/Big/Top", 3}}) {
        SCOPED_TRACE(p.path);
        SceneObject* part = Find(*look, p.path);
        ASSERT_NE(part, nullptr);
        auto* filter = part->GetComponent<engine::MeshFilter>();
        // A missing filter counts as 0 vertices, which lets grouping nodes share the loop with
        // mesh nodes. The next line ties the renderer to the same condition: a node has one
        // exactly when it has vertices.
        EXPECT_EQ(filter ? filter->GetMesh()->VertexCount() : 0, p.vertices);
        EXPECT_EQ(part->GetComponent<engine::MeshRenderer>() != nullptr, p.vertices > 0);
    }
    // LocalPosition is the model's own offset and is not touched by Look's [0, 1, 0]; Position on
    // the next line is in world space and includes it.
    EXPECT_NEAR(Find(*look, "Root/Right")->GetTransform().LocalPosition().x, 2, 1e-6);
    EXPECT_NEAR(Find(*look, "Root/Big/Top")->GetTransform().Position().y, 3, 1e-5);  // 1 + Big's 2 x 1
    // The override key is a path below the nesting node, then a colon and the component class. It
    // can reach a renderer that no JSON lists, because the model created it.
    EXPECT_EQ(Find(*look, "Root/Right")->GetComponent<engine::MeshRenderer>()->sortingOrder, 5);
    // The Journal sits on the nesting node, yet its reference names an object that comes from the
    // model, so references are resolved once the model's nodes exist.
    EXPECT_EQ(look->GetComponent<Journal>()->_seen.Get(), Find(*look, "Root/Big/Top"));
}

// A part has a content path of its own, so a tree written back names its meshes and reads again.
TEST_F(ModelTemplateTest, PartsAreNamedByContentPathsThatLoad) {
    Template* prop = AssetDatabase::Load<Template>("templates/Prop.json");
    ASSERT_NE(prop, nullptr);
    SceneObject* copy = engine::Instantiate(*prop);
    ASSERT_NE(copy, nullptr);
    // The nested model is written out as plain objects, not as a link to the template file. That
    // is why its meshes need paths of their own.
    const nlohmann::json written = engine::TemplateWriter::Write(*copy);
    // The steps are Prop, then Look (child 0), Root (child 0) and Big (child 1, after Right). Root
    // comes before Extra, so the model's nodes precede the nesting node's own children. The name
    // check below catches a change in that order.
    const nlohmann::json& big = written["root"]["children"][0]["children"][0]["children"][1];
    ASSERT_EQ(big["name"], "Big");
    // Mesh numbers start at 0, so this is the second of the model's two meshes. Right and Top have
    // 3 vertices and Big has 6, so those two share mesh 0.
    EXPECT_EQ(big["components"][0]["fields"]["mesh"], "meshes/MultiPart.gltf#mesh/1");

    // Loading the part by its path must give the very mesh the copy already uses, not an equal
    // second one.
    engine::Mesh* pair = AssetDatabase::Load<engine::Mesh>("meshes/MultiPart.gltf#mesh/1");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair, Find(*copy, "Look/Root/Big")->GetComponent<engine::MeshFilter>()->GetMesh());
    struct Bad {
        const char* path;
        std::string expected;
    };
    // One case for each way a part path can fail: a number past the end (only 0 and 1 exist), a
    // part that is not a number, and a file that does not exist.
    const std::vector<Bad> cases = {
        {"meshes/MultiPart.gltf#mesh/9", "the model has 2 meshes, numbered from 0"},
        {"meshes/MultiPart.gltf#mesh/first", "names no part; a part is \"<file>#mesh/<number>\""},
        {"meshes/Missing.gltf#mesh/0", "missing file \"meshes/Missing.gltf\""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(AssetDatabase::Load(c.path, &why), nullptr);
        // The reason may arrive through `why` or be recorded as a problem of the path. Both are
        // joined, so the check does not depend on which one carries it.
        std::string all = why;
        for (const auto& p : AssetDatabase::ProblemsOf(c.path)) all.append(1, '\n').append(p.ToString());
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

// Skinned.gltf: Body's strip follows two joints, Root and its child Tip one unit up; the top corners
// (2 units up) follow Tip.
TEST_F(ModelTemplateTest, ASkinnedPartFollowsItsJointObjects) {
    // The nesting node gives no name here, and the object is then found as "Skinned", after the
    // model file.
    Write(
        "templates/Bend.json",
        R"({"class": "Template", "root": {"name": "Bend", "children": [{"template": "meshes/Skinned.gltf"}]}})");
    Template* bend = AssetDatabase::Load<Template>("templates/Bend.json");
    ASSERT_NE(bend, nullptr);
    SceneObject* copy = engine::Instantiate(*bend);
    ASSERT_NE(copy, nullptr);
    SceneObject* body = Find(*copy, "Skinned/Body");
    ASSERT_NE(body, nullptr);
    // A skinned part has no MeshFilter; its mesh is held by the SkinnedMeshRenderer and read
    // through SharedMesh().
    EXPECT_EQ(body->GetComponent<engine::MeshFilter>(), nullptr);
    auto* skinned = body->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    SceneObject* tip = Find(*copy, "Skinned/Root/Tip");
    ASSERT_NE(tip, nullptr);
    // Vertices refer to joints by index, so the order of the bones matters as much as their
    // number: Root must be 0 and Tip 1. Each bone has to be a transform in this copy, or turning
    // the copy's Tip would not bend its strip.
    ASSERT_EQ(skinned->bones.size(), 2u);
    EXPECT_EQ(skinned->bones[0].Get(), &Find(*copy, "Skinned/Root")->GetTransform());
    EXPECT_EQ(skinned->bones[1].Get(), &tip->GetTransform());

    // BakeMesh writes the posed vertices into a mesh the caller supplies, so the shared mesh stays
    // available as the reference. The same `posed` is filled again after the turn.
    engine::Mesh posed;
    skinned->BakeMesh(posed);
    ASSERT_EQ(posed.VertexCount(), 4);
    for (int i = 0; i < 4; ++i) {  // in the bind pose the strip is as modelled
        SCOPED_TRACE(i);
        EXPECT_NEAR((posed.Vertices()[i] - skinned->SharedMesh()->Vertices()[i]).Magnitude(), 0, 1e-5f);
    }
    // Only the joint object is turned; nothing is set on the renderer. The next bake has to read
    // the joint's new pose by itself.
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, 90);
    tip->GetTransform().SetLocalRotation(turn);
    skinned->BakeMesh(posed);
    const engine::Vector3 tipPlace(0, 1, 0);
    struct Corner {
        int index;
        engine::Vector3 expected;
    };
    // Corners 0 and 1 follow Root and stay. Corner 2 rests at (1, 2, 0), which is (1, 1, 0) from
    // Tip; a quarter turn about z makes that (-1, 1, 0), so it lands at (-1, 2, 0). Corner 3 goes
    // from (0, 1, 0) to (-1, 0, 0) and lands at (-1, 1, 0).
    for (const Corner& c :
         {Corner{0, {0, 0, 0}}, Corner{1, {1, 0, 0}}, Corner{2, tipPlace + turn * engine::Vector3(1, 1, 0)},
          Corner{3, tipPlace + turn * engine::Vector3(0, 1, 0)}}) {
        SCOPED_TRACE(c.index);
        EXPECT_NEAR((posed.Vertices()[c.index] - c.expected).Magnitude(), 0, 1e-4f);
    }
}

TEST_F(ModelTemplateTest, ABrokenModelRefusesTheTemplateThatNamesIt) {
    // Still well-formed JSON, so the refusal comes from what the model says and not from parsing.
    // It replaces the good copy before anything has loaded it.
    Write("meshes/MultiPart.gltf", R"({"asset": {"version": "1.0"}})");
    EXPECT_EQ(AssetDatabase::Load("templates/Prop.json"), nullptr);
    bool named = false;
    // The fault must be recorded against the template, at the entry that nests the model, with the
    // model's path in the message. One problem has to meet both conditions; others may stand
    // beside it.
    for (const auto& p : AssetDatabase::ProblemsOf("templates/Prop.json"))
        named |= p.path == "/root/children/0/template" &&
                 p.message.find("meshes/MultiPart.gltf") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(Log().Messages(engine::LogLevel::Error));
}

}  // namespace
}  // namespace contenttest
