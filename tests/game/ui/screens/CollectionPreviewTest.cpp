/*
 * Covers the pictures made for collection items: a generator object holds a stage and a camera,
 * and asking an item for its preview puts a copy of its template on the stage and renders it to a
 * texture. The picture is made on request, so the generator must be alive when Preview is first
 * called, and it stays switched off otherwise. The remaining cases look at what happens without a
 * generator, with several readers waking together, and on a render server that draws nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Template.h"
#include "engine/render/Texture2D.h"
#include "engine/servers/null/NullRenderServer.h"
#include "game/ui/screens/CollectionPreviewGenerator.h"
#include "game/ui/screens/ItemCollection.h"
#include "tests/game/ui/screens/ScreensRenderWorld.h"
#include "tests/support/HookComponent.h"

namespace {

// Two items: a red cube (a hat) and a mesh-less scarf, each a template with its Collectible.
std::unique_ptr<engine::Template> ItemTemplate(const std::string& name, bool withMesh) {
    // Starts with the Collectible alone, as an array of one, so that the mesh parts can be
    // appended. An item without them still has an id and a type but leaves nothing to draw.
    nlohmann::json root = {{"name", name},
                           {"components", {{{"class", "Collectible"}, {"fields", {{"type", "Currency"}}}}}}};
    if (withMesh) {
        root["components"].push_back({{"class", "MeshFilter"}, {"fields", {{"mesh", "meshes/Cube.gltf"}}}});
        root["components"].push_back(
            {{"class", "MeshRenderer"}, {"fields", {{"sharedMaterials", {"materials/Tomato.mat"}}}}});
    }
    engine::ContentProblems problems;
    return engine::Template::FromJson({{"class", "Template"}, {"root", root}}, "test/" + name + ".json",
                                      problems);
}

using test::W;

class CollectionPreviewTest : public test::ScreensRenderWorld {
protected:
    void SetUp() override {
        ScreensRenderWorld::SetUp();
        hat = ItemTemplate("Hat", true);
        scarf = ItemTemplate("Scarf", false);
        ASSERT_TRUE(hat && scarf);
        test::SetField(collection, "items",
                       std::vector<engine::Ref<engine::Template>>{hat.get(), scarf.get()});
        // Answers with this collection whatever type is asked for, so the lookup does not depend
        // on packaged assets.
        AssetLookup::SetFinder(
            [this](const engine::TypeInfo&) { return std::vector<engine::Asset*>{&collection}; });
    }
    // Stage and camera are children of the generator, with the stage 3 units along z from the
    // camera. The batch keeps the generator from waking until both references are set.
    CollectionPreviewGenerator& Generator() {
        engine::Scene::CreationBatch batch(GetScene());
        auto& o = GetScene().CreateObject("PreviewGenerator");
        auto& stage = GetScene().CreateObject("Stage", &o.GetTransform());
        stage.GetTransform().SetLocalPosition({0, 0, 3});
        auto& cam = GetScene().CreateObject("PreviewCamera", &o.GetTransform());
        auto* camera = cam.AddComponent<engine::Camera>();
        // The alpha of 0 makes uncovered pixels transparent, which lets the checks below tell the
        // cube from empty background.
        camera->backgroundColor = engine::Color(0, 0, 0, 0);
        auto* g = o.AddComponent<CollectionPreviewGenerator>();
        test::SetField(*g, "content", engine::Ref<engine::Transform>(&stage.GetTransform()));
        test::SetField(*g, "renderCamera", engine::Ref<engine::Camera>(camera));
        return *g;
    }
    ItemCollection collection;
    std::unique_ptr<engine::Template> hat, scarf;
};

TEST_F(CollectionPreviewTest, EveryItemGetsAPictureOfItsTemplateWhenFirstShown) {
    auto items = collection.Collectibles();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->UniqueId(), "Hat");
    // No generator exists yet, and the templates carry no preview of their own, so there is
    // nothing to return.
    EXPECT_EQ(items[0]->Preview(), nullptr);
    auto& generator = Generator();
    Step();
    // One frame is enough for the generator to switch itself off. The pictures asked for below are
    // still taken, so being inactive must not stop it from working.
    EXPECT_FALSE(generator.GetSceneObject().ActiveSelf());
    for (const auto& item : items) {
        ASSERT_TRUE(item->Preview()) << item->UniqueId();
        EXPECT_EQ(item->Preview()->Size().x, W);
        // The expected height is cut to whole pixels before the comparison, as a texture cannot
        // have a fraction of one: a width of 1000 would give 666, not 666.67.
        EXPECT_EQ(item->Preview()->Size().y, static_cast<float>(static_cast<int>(W / 1.5f)));
    }
    // Compares the pointers of two calls, so a picture rendered again into a new sprite would
    // fail.
    EXPECT_EQ(items[0]->Preview(), items[0]->Preview()) << "taken once";
    engine::Texture2D* picture = items[0]->Preview()->Texture();
    engine::Color32 middle = picture->GetPixel32(W / 2, static_cast<int>(W / 1.5f) / 2);
    EXPECT_GT(middle.a, 200) << "the cube covers the middle of its picture";
    EXPECT_EQ(items[1]->Preview()->Texture()->GetPixel32(W / 2, 100).a, 0) << "nothing to see: transparent";
    // Stage copies carry the template's name plus the copy marker, so one left behind would be
    // found under this name.
    EXPECT_EQ(GetScene().Find("Hat(Clone)"), nullptr) << "the stage copies are gone";
    EXPECT_FALSE(generator.GetSceneObject().ActiveSelf()) << "off again after the pictures";
}

TEST_F(CollectionPreviewTest, AGeneratorGoneBeforeThePictureLeavesTheAuthoredPreview) {
    auto items = collection.Collectibles();
    auto& generator = Generator();
    Step();
    // Removed at once and not at the end of the frame, so the generator is already gone when the
    // preview is asked for on the next line.
    GetScene().DestroyImmediate(generator.GetSceneObject());
    EXPECT_EQ(items[0]->Preview(), nullptr);
}

// The duel scene wakes its screens in one batch; the first reader's copying of the items must not wake the
// next reader half-way (the reward panel and the shop found an empty collection that way).
TEST_F(CollectionPreviewTest, ReadersWokenWhileTheItemsAreCopiedSeeEveryItem) {
    std::vector<size_t> seen;
    {
        engine::Scene::CreationBatch batch(GetScene());
        for (const char* name : {"FirstReader", "SecondReader", "ThirdReader"}) {
            auto* reader = GetScene().CreateObject(name).AddComponent<test::HookComponent>();
            // The hook can be assigned after AddComponent because the batch delays waking until
            // the scope closes. All three readers then run there, and each records how many items
            // it sees.
            reader->onAwake = [&seen] { seen.push_back(Collection::Instance()->Collectibles().size()); };
        }
    }
    EXPECT_EQ(seen, (std::vector<size_t>{2, 2, 2}));
}

TEST_F(CollectionPreviewTest, OnTheNullRenderServerThePicturesAreEmptyButThere) {
    static engine::NullRenderServer null;  // outlives the pictures made on it
    // Switched before the generator is made, so the pictures are created on this server. Their
    // pixels mean nothing here, so just their presence is checked.
    engine::Graphics::SetServer(&null);
    auto items = collection.Collectibles();
    Generator();
    Step();
    for (const auto& item : items) EXPECT_TRUE(item->Preview());
}

}  // namespace
