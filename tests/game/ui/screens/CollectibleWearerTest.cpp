/*
 * Exercises a component that puts a copy of the last unlocked item of its kind on its object and
 * hides the object's own items meanwhile. The fixture builds four item templates, publishes them
 * as the game's collection, and then creates the wearer, in that order, since the wearer looks
 * items up through the collection. Two paths lead to the same result and both are covered: saved
 * unlocks found when the wearer starts, and unlock events that arrive while it is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "game/ui/screens/CollectibleWearer.h"
#include "game/ui/screens/ItemCollection.h"
#include "game/ui/screens/ScreensTypes.h"
#include "tests/game/ui/screens/CollectionInUse.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

std::unique_ptr<engine::Template> ItemTemplate(const std::string& name, const char* type) {
    // The additional braces around the component and around the child make one-element arrays.
    // Without them nlohmann json would turn the key and value pairs into a plain object.
    nlohmann::json root = {{"name", name},
                           {"components", {{{"class", "Collectible"}, {"fields", {{"type", type}}}}}},
                           {"children", {{{"name", "Mesh"}}}}};
    engine::ContentProblems problems;
    return engine::Template::FromJson({{"class", "Template"}, {"root", root}}, "test/" + name + ".json",
                                      problems);
}

/// Two hats and two gloves as item templates; a wearer of hats on an enemy's head whose own hat gives way.
class CollectibleWearerTest : public test::ScreensWorld {
protected:
    static void SetUpTestSuite() {
        ScreensWorld::SetUpTestSuite();
        RegisterScreensTypes();  // the item templates name Collectible
    }
    void SetUp() override {
        ScreensWorld::SetUp();
        for (auto [name, type] : {std::pair{"TopHat", "Currency"}, std::pair{"Crown", "Currency"},
                                  std::pair{"Glove", "RewardProgress"}, std::pair{"Watch", "RewardProgress"}})
            templates.push_back(ItemTemplate(name, type));
        // These are handles to templates that the fixture's vector owns. The templates sit behind
        // unique pointers, so their addresses stay valid even if the vector grows.
        std::vector<engine::Ref<engine::Template>> refs;
        for (const auto& t : templates) refs.emplace_back(t.get());
        test::SetField(collection, "items", refs);
        test::UseCollection(collection);
    }
    // The batch lasts until the function returns, so the wearer wakes with its type, scale and
    // hidden list already set. Anything it should find in the save must be stored before this
    // call.
    CollectibleWearer& MakeWearer(CollectibleType type) {
        engine::Scene::CreationBatch batch(GetScene());
        auto& head = MakeObject("Head");
        ownHat = &MakeObject("OwnHat", &head.GetTransform());
        auto* wearer = head.AddComponent<CollectibleWearer>();
        test::SetField(*wearer, "type", type);
        test::SetField(*wearer, "wornScale", 1.5f);
        test::SetField(*wearer, "hiddenWhileWorn", std::vector<engine::Ref<engine::SceneObject>>{ownHat});
        return *wearer;
    }
    // Goes through the collectible itself, so listeners hear of it. An id that no item has does
    // nothing here, which is why the saved cases write to the savable directly.
    void Unlock(const std::string& id) {
        for (const auto& item : collection.Collectibles())
            if (item->UniqueId() == id) item->Unlock();
    }

    std::vector<std::unique_ptr<engine::Template>> templates;
    ItemCollection collection;
    engine::SceneObject* ownHat = nullptr;
};

struct SavedCase {
    // Becomes part of the generated test's name, so googletest needs it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> unlockedBefore;  // saved unlocks, in order, before the scene starts
    CollectibleType type;
    // Id of the item expected on the head; empty means nothing is worn and the own hat stays
    // visible.
    std::string worn;
};
// The order of the saved ids decides, filtered by kind. With Crown, Glove, TopHat, Watch a wearer
// of Currency shows TopHat: Watch came later but is of the other kind. An id without an item is
// passed over, so Crown followed by RetiredHat gives Crown.
const std::vector<SavedCase> kSavedCases = {
    {"NothingUnlocked", {}, CollectibleType::Currency, ""},
    {"OnlyTheOtherKind", {"Glove", "Watch"}, CollectibleType::Currency, ""},
    {"OneHat", {"Crown"}, CollectibleType::Currency, "Crown"},
    {"TheHatUnlockedLastNotTheFirstInTheCollection",
     {"Crown", "Glove", "TopHat", "Watch"},
     CollectibleType::Currency,
     "TopHat"},
    {"TheGloveUnlockedLast", {"Watch", "Crown", "Glove"}, CollectibleType::RewardProgress, "Glove"},
    {"AnIdNoItemHasAnyMore", {"Crown", "RetiredHat"}, CollectibleType::Currency, "Crown"},
    {"KindNoneWearsNothing", {"Crown"}, CollectibleType::None, ""},
};

class SavedUnlocks : public CollectibleWearerTest, public ::testing::WithParamInterface<SavedCase> {};

// The saved unlocks are all there is after a restart: the wearer finds the same item again.
TEST_P(SavedUnlocks, WearsTheLastUnlockedItemOfItsKind) {
    const SavedCase& c = GetParam();
    // Stored before the wearer exists, so no unlock event can reach it and the saved list is all
    // it has to go by. Writing to the savable also allows ids that no item in the collection
    // carries.
    for (const std::string& id : c.unlockedBefore) GameState::Default().Get<CollectionSavable>()->Unlock(id);
    CollectibleWearer& wearer = MakeWearer(c.type);
    Step();
    EXPECT_EQ(wearer.WornId(), c.worn);
    EXPECT_EQ(ownHat->ActiveSelf(), c.worn.empty()) << "the own hat gives way to a worn one";
    if (!c.worn.empty()) {
        ASSERT_NE(wearer.WornCopy(), nullptr);
        // The copy hangs directly under the wearer, so it moves with the head, and it takes the
        // scale of 1.5 set in MakeWearer.
        EXPECT_EQ(wearer.WornCopy()->GetTransform().Parent(), &wearer.GetTransform());
        EXPECT_FLOAT_EQ(wearer.WornCopy()->GetTransform().LocalScale().x, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedUnlocks, ::testing::ValuesIn(kSavedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectibleWearerTest, AnUnlockOfItsKindIsPutOnAtOnceAndReplacesTheOldOne) {
    CollectibleWearer& wearer = MakeWearer(CollectibleType::Currency);
    Step();
    EXPECT_EQ(wearer.WornId(), "");
    Unlock("Glove");
    EXPECT_EQ(wearer.WornId(), "") << "a glove is not a hat";
    Unlock("Crown");
    // Read without a Step in between, so the change has to happen within the unlock itself.
    EXPECT_EQ(wearer.WornId(), "Crown");
    Unlock("TopHat");
    // Gives the scene a frame after the swap before the children are counted. A Crown copy left
    // behind would make the count 3.
    Step();
    EXPECT_EQ(wearer.WornId(), "TopHat");
    ASSERT_NE(wearer.WornCopy(), nullptr);
    EXPECT_EQ(wearer.WornCopy()->Name(), "TopHat(Clone)");
    EXPECT_EQ(wearer.GetTransform().ChildCount(), 2) << "its own hat and one worn copy";
    EXPECT_FALSE(ownHat->ActiveSelf());
}

}  // namespace
