// A model file named where a template goes: its node tree becomes the nested tree, and the nesting
// node's name, transform, components, children and overrides apply to it as to any nested template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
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

class ModelTemplateTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::RenderAssets::Clear();  // models are kept by content path for the run
        std::ifstream in(std::string(GLTF_CORPUS) + "/MultiPart.gltf", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Write("meshes/MultiPart.gltf", text.str());
        Write("templates/Prop.json", kProp);
    }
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
    EXPECT_NEAR(look->GetTransform().LocalPosition().y, 1, 1e-6);
    EXPECT_NE(Find(*look, "Extra"), nullptr);  // the nesting node's own children join the model's
    struct Part {
        const char* path;
        int vertices;  // 0: a node that only groups others
    };
    for (const Part& p :
         {Part{"Root", 0}, Part{"Root/Right", 3}, Part{"Root/Big", 6}, Part{"Root/Big/Top", 3}}) {
        SCOPED_TRACE(p.path);
        SceneObject* part = Find(*look, p.path);
        ASSERT_NE(part, nullptr);
        auto* filter = part->GetComponent<engine::MeshFilter>();
        EXPECT_EQ(filter ? filter->GetMesh()->VertexCount() : 0, p.vertices);
        EXPECT_EQ(part->GetComponent<engine::MeshRenderer>() != nullptr, p.vertices > 0);
    }
    EXPECT_NEAR(Find(*look, "Root/Right")->GetTransform().LocalPosition().x, 2, 1e-6);
    EXPECT_NEAR(Find(*look, "Root/Big/Top")->GetTransform().Position().y, 3, 1e-5);  // 1 + Big's 2 x 1
    EXPECT_EQ(Find(*look, "Root/Right")->GetComponent<engine::MeshRenderer>()->sortingOrder, 5);
    EXPECT_EQ(look->GetComponent<Journal>()->_seen.Get(), Find(*look, "Root/Big/Top"));
}

TEST_F(ModelTemplateTest, ABrokenModelRefusesTheTemplateThatNamesIt) {
    Write("meshes/MultiPart.gltf", R"({"asset": {"version": "1.0"}})");
    EXPECT_EQ(AssetDatabase::Load("templates/Prop.json"), nullptr);
    bool named = false;
    for (const auto& p : AssetDatabase::ProblemsOf("templates/Prop.json"))
        named |= p.path == "/root/children/0/template" &&
                 p.message.find("meshes/MultiPart.gltf") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(Log().Messages(engine::LogLevel::Error));
}

}  // namespace
}  // namespace contenttest
