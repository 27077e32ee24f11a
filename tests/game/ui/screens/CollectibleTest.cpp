/*
 * Pins down how a collectible is identified and what unlocking it does to the save and to
 * listeners. The id comes from the object's name, so separate objects with the same base name
 * share one unlock state held in GameState. The tests create items by name and type, unlock some,
 * and read the result back through the items, the savables and the raised event.
 */
#include <filesystem>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/Collectible.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace fs = std::filesystem;

namespace {

// A fresh install in a data directory of its own, with a scene to hold the items.
class CollectibleTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Platform::SetDataDirectory(dir.Path());
    }
    // Makes a new object on each call, even for a name already used. The tests rely on this to get
    // several objects with one id.
    Collectible& Item(const std::string& name, CollectibleType type) {
        auto& o = GetScene().CreateObject(name);
        auto* c = o.AddComponent<Collectible>();
        c->SetType(type);
        return *c;
    }
    test::TempDirectory dir;
};

// The copy marker is taken out wherever it stands, in front as well as at the end, and nothing
// else is trimmed: "(Clone)Hat (Clone)" keeps the space and becomes "Hat ".
TEST_F(CollectibleTest, TheIdIsTheNameWithEveryCopySuffixRemoved) {
    struct Case {
        const char* name;
        const char* id;
    } cases[] = {
        {"Hat", "Hat"}, {"Hat(Clone)", "Hat"}, {"Hat(Clone)(Clone)", "Hat"}, {"(Clone)Hat (Clone)", "Hat "}};
    for (auto& c : cases) EXPECT_EQ(Item(c.name, CollectibleType::Currency).UniqueId(), c.id) << c.name;
}

TEST_F(CollectibleTest, UnlockStoresTheIdOnceRemembersItAndRaisesTheRecord) {
    std::vector<std::string> raised;
    auto token = EventHandler<CollectibleUnlocked>::Bind(this, [&](const CollectibleUnlocked& e) {
        raised.push_back(e.CollectibleId() + "/" + std::to_string(int(e.CollectibleType())));
    });
    CollectibleUnlocked::AddListener(token);

    Collectible& copy = Item("Hat(Clone)", CollectibleType::RewardProgress);
    Collectible& other = Item("Scarf", CollectibleType::Currency);
    EXPECT_FALSE(copy.IsUnlocked());
    copy.Unlock();
    // The repeated call must not store the id again, yet it does raise the event again: the count
    // stays 1 while the handler records two entries.
    copy.Unlock();
    EXPECT_TRUE(copy.IsUnlocked());
    EXPECT_TRUE(Item("Hat", CollectibleType::RewardProgress).IsUnlocked());  // the template shares the id
    EXPECT_FALSE(other.IsUnlocked());
    EXPECT_EQ(GameState::Default().Get<CollectionSavable>()->Count(), 1u);
    EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value(), "Hat");
    // The number after the slash is the enum value of the type, so the 1 stands for
    // RewardProgress.
    EXPECT_EQ(raised, (std::vector<std::string>{"Hat/1", "Hat/1"}));
    // The handler writes to a local vector, so it has to be removed before that vector goes out of
    // scope.
    CollectibleUnlocked::RemoveListener(token);
}

// Nothing is stored for this item; its type alone makes it unlocked.
TEST_F(CollectibleTest, AnItemOfNoKindCountsAsUnlocked) {
    EXPECT_TRUE(Item("Default", CollectibleType::None).IsUnlocked());
}

}  // namespace
