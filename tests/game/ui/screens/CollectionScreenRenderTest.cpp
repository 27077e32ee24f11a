// The collection screen as the player sees it: the shipped items, their pictures taken at launch, both tabs,
// drawn on real GL at 1080x1920.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/ui/screens/Collection.h"
#include "game/ui/screens/CollectionElement.h"
#include "tests/game/ui/screens/ScreensRenderWorld.h"

namespace {

using test::H;
using test::W;

// Works on the packaged collection and templates in place of hand-made ones, so the expected item
// counts, slot names and object paths below must follow those assets when they change.
class CollectionScreenRenderTest : public test::ScreensRenderWorld {
protected:
    void SetUp() override {
        ScreensRenderWorld::SetUp();
        // The shipped collection, without loading every other packaged asset on the way.
        AssetLookup::SetFinder([](const engine::TypeInfo&) {
            // Returned for whatever type is looked up, so any other asset singleton asked for in
            // this fixture would be given the collection as well.
            return std::vector<engine::Asset*>{
                engine::AssetDatabase::Load("resources/Collection/ItemCollection.json")};
        });
    }
    /// The middle of an element on the screen.
    test::Rgba Middle(engine::SceneObject& element) {
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform&>(element.GetTransform()).GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 600) give (200, 400). The result is used directly as pixel coordinates.
        engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    }
};

TEST_F(CollectionScreenRenderTest, BothTabsShowTheShippedItemsWithTheirPictures) {
    // The light is in the scene before a picture is asked for, so the item meshes are lit when
    // they are drawn.
    GetScene().CreateObject("Sun").AddComponent<engine::Light>();
    Collection* collection = Collection::Instance();
    ASSERT_TRUE(collection) << "the shipped collection";
    auto items = collection->Collectibles();
    ASSERT_EQ(items.size(), 12u);
    int currency = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& item : items) currency += item->Type() == CollectibleType::Currency;
    EXPECT_EQ(currency, 6);
    // Items count from 0 and slots from 1, so this one appears in Slot2, while Slot3 shows a
    // neighbour that is still locked. Unlocking comes before the panel is loaded, so the slots are
    // filled with the state already set.
    items[1]->Unlock();  // one hat owned
    // Loaded ahead of the panel so that something is there to take the pictures when the slots ask
    // for them.
    ASSERT_TRUE(Load("templates/Collection/PreviewRig.json"));
    engine::SceneObject* screen = Load("templates/UI/CollectionPanel.json");
    ASSERT_TRUE(screen);
    Step();
    for (const auto& item : items) EXPECT_TRUE(item->Preview()) << item->UniqueId();

    CollectionPanelRequested().Invoke();
    // Gives the panel time to finish opening, as a pixel read during the transition would be
    // blended with what lies behind.
    StepSeconds(0.5f);
    Shot("splat-collection-hats.png");
    engine::Transform* hats = screen->GetTransform().Find("Content/SafeArea/Hats");
    ASSERT_TRUE(hats);
    auto* owned = hats->Find("Slot2");
    auto* locked = hats->Find("Slot3");
    ASSERT_TRUE(owned && locked);
    // Brightness is compared as the sum of red, green and blue at the two slot centres. The
    // pictures show different items, so the check needs the tint to outweigh the difference in
    // their own colours.
    test::Rgba ownedMiddle = Middle(owned->GetSceneObject()), lockedMiddle = Middle(locked->GetSceneObject());
    EXPECT_GT(ownedMiddle[0] + ownedMiddle[1] + ownedMiddle[2],
              lockedMiddle[0] + lockedMiddle[1] + lockedMiddle[2])
        << "a locked item is shown darker";

    screen->GetTransform()
        .Find("Content/SafeArea/HandGearTab/Toggle")
        ->GetSceneObject()
        .GetComponent<engine::Toggle>()
        ->SetIsOn(true);
    // Lets the change of tab and the newly active section reach the rendered frame before the
    // checks and the second shot.
    Step(2);
    EXPECT_FALSE(hats->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(screen->GetTransform().Find("Content/SafeArea/HandGear")->GetSceneObject().ActiveSelf());
    auto* featured = screen->GetTransform()
                         .Find("Content/SafeArea/Featured")
                         ->GetSceneObject()
                         .GetComponent<CollectionElement>();
    // The featured element must follow the tab: it now has to show an item of the newly opened
    // kind and no longer a hat.
    ASSERT_TRUE(featured->Item());
    EXPECT_EQ(featured->Item()->Type(), CollectibleType::RewardProgress);
    Shot("splat-collection-handgear.png");
}

}  // namespace
