/*
 * Runs the collection's user interface on small hand-made item lists: saving unlocks, the paid
 * random unlock with its roulette, the panel with its sections and tabs, and the toast. The parts
 * talk through events and the game state and seldom directly, so the fixture listens for featured
 * elements and sets the currency through the savable, while tests read the outcome from the items
 * and widgets. Items are addressed by index in the order they were added, which the expected
 * winners and slots depend on. Widgets with references to fill are created in a batch or a panel
 * callback.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/ui/screens/CollectibleUnlockedToast.h"
#include "game/ui/screens/CollectionPanel.h"
#include "game/ui/screens/CollectionTab.h"
#include "game/ui/screens/UnlockRandomCollectibleButton.h"
#include "tests/game/ui/screens/CollectionInUse.h"
#include "tests/game/ui/screens/ScreensWorld.h"
#include "tests/support/Restarted.h"

namespace {

using Items = UnlockRandomCollectibleButton::Items;

class CollectionTest : public test::ScreensWorld {
protected:
    // The lookup is replaced before a test creates its widgets, so whichever of them asks for the
    // collection gets this list. It may still be empty then; tests add their items before building
    // the widgets that read them.
    void SetUp() override {
        ScreensWorld::SetUp();
        AssetLookup::SetFinder(
            [this](const engine::TypeInfo&) { return std::vector<engine::Asset*>{&collection}; });
        featured.subscriptions.Subscribe<CollectionElementFeatured>(&featured, &Featured::On);
        price->Value = 100;
    }
    engine::Ref<Collectible> Item(const std::string& name, CollectibleType type) {
        auto* c = MakeObject(name).AddComponent<Collectible>();
        c->SetType(type);
        collection.items.emplace_back(c);
        return engine::Ref<Collectible>(c);
    }
    // Currency items come first: Items(5, 2) puts hats at indices 0 to 4 and gloves at 5 and 6.
    // Inside the fixture this name hides the alias for the vector type, so tests write ::Items
    // when they mean the type.
    void Items(int currency, int reward) {
        for (int i = 0; i < currency; ++i) Item("Hat" + std::to_string(i), CollectibleType::Currency);
        for (int i = 0; i < reward; ++i) Item("Glove" + std::to_string(i), CollectibleType::RewardProgress);
    }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    // Builds the button with its label, overlay and blocker in one batch, so it wakes with its
    // price and widgets set. The currency and the items should be in place before the first Step,
    // when the tests start reading the label and the button state.
    UnlockRandomCollectibleButton& MakeUnlockButton() {
        engine::Scene::CreationBatch batch(GetScene());
        auto& o = MakeObject("Unlock");
        button = o.AddComponent<engine::Button>();
        label = o.AddComponent<engine::Text>();
        // The placeholder is filled with the price, so with the price of 100 from SetUp the label
        // reads "Unlock for 100".
        label->SetText("Unlock for {0}");
        overlay = MakeObject("Overlay", &o.GetTransform()).AddComponent<engine::Image>();
        blocker = MakeObject("Blocker", &o.GetTransform()).AddComponent<engine::Image>();
        // Starts off, so finding it enabled later shows that the roulette switched it on.
        blocker->SetEnabled(false);
        auto* unlock = o.AddComponent<UnlockRandomCollectibleButton>();
        test::SetField(*unlock, "currencyCost", engine::Ref<IntVariable>(price.get()));
        test::SetField(*unlock, "currencyCostLabel", engine::Ref<engine::Text>(label));
        test::SetField(*unlock, "inactiveOverlay", engine::Ref<engine::Image>(overlay));
        test::SetField(*unlock, "inputBlocker", engine::Ref<engine::Image>(blocker));
        return *unlock;
    }
    int UnlockedCount(CollectibleType type) const {
        int n = 0;
        for (const auto& item : collection.items)
            if (item->Type() == type && item->IsUnlocked()) ++n;
        return n;
    }

    // Keeps the featured items in the order of their events. The last entry is the current
    // highlight, and the length tells how many times it moved.
    struct Featured {
        std::vector<Collectible*> items;
        EventSubscriptions subscriptions;
        void On(const CollectionElementFeatured& e) { items.push_back(e.Collectible.Get()); }
    } featured;
    test::ListCollection collection;
    std::unique_ptr<IntVariable> price = std::make_unique<IntVariable>();
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    engine::Image* overlay = nullptr;
    engine::Image* blocker = nullptr;
};

TEST_F(CollectionTest, UnlocksAreSavedAndReadBackAfterARestart) {
    Items(2, 1);
    collection.items[1]->Unlock();
    collection.items[2]->Unlock();
    // The item objects live on through the restart, so the answers inside have to come from the
    // state read back from disk and not from a flag kept in the item.
    test::Restarted([this] {
        EXPECT_FALSE(collection.items[0]->IsUnlocked());
        EXPECT_TRUE(collection.items[1]->IsUnlocked());
        EXPECT_TRUE(collection.items[2]->IsUnlocked());
    });
    // Items(2, 1) puts Glove0 at index 2, and it was unlocked after Hat1.
    EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value(), "Glove0");
}

// A round costs one pass to refill the pool and one for each jump. With 5 items a round takes 6
// passes, so 30 passes give 5 rounds and 25 jumps; with 2 items it takes 3, giving 10 rounds and
// 20 jumps. With 31 items the passes run out inside the first round, after 1 refill and 29 jumps.
TEST_F(CollectionTest, TheJumpsRepeatNoItemBeforeAllAppearedAndEveryRefillCostsOne) {
    struct Case {
        int items;
        float passes;
        size_t jumps;
    } cases[] = {{5, 30, 25}, {2, 30, 20}, {30, 30, 29}, {31, 30, 29}, {3, 3, 2}};
    for (const Case& c : cases) {
        ::Items items;
        for (int i = 0; i < c.items; ++i) items.emplace_back(MakeObject("J").AddComponent<Collectible>());
        ::Items jumps = UnlockRandomCollectibleButton::GenerateJumps(items, c.passes);
        EXPECT_EQ(jumps.size(), c.jumps) << c.items << " items";
        // Cuts the jumps into rounds of as many entries as there are items; the last may be
        // shorter. A set drops repeats, so a round that names an item twice comes out smaller than
        // its length.
        for (size_t start = 0; start < jumps.size(); start += static_cast<size_t>(c.items)) {
            std::set<Collectible*> round;
            for (size_t i = start; i < std::min(jumps.size(), start + c.items); ++i)
                round.insert(jumps[i].Get());
            EXPECT_EQ(round.size(), std::min(jumps.size() - start, static_cast<size_t>(c.items)))
                << "a repeat";
        }
    }
    // The arguments are index, number of jumps and duration. The time grows with the square of the
    // index's share: index 1 of 4 is a third of the way, and a ninth of 4 s is 4/9. The gaps
    // widen, so the roulette slows down and its last jump falls exactly on the duration.
    EXPECT_FLOAT_EQ(UnlockRandomCollectibleButton::JumpTime(0, 4, 4), 0);
    EXPECT_FLOAT_EQ(UnlockRandomCollectibleButton::JumpTime(1, 4, 4), 4.0f / 9);
    EXPECT_FLOAT_EQ(UnlockRandomCollectibleButton::JumpTime(3, 4, 4), 4);
}

TEST_F(CollectionTest, TheButtonPaysFirstRunsTheRouletteAndLandsTheHighlightOnALockedWinner) {
    Items(5, 2);
    collection.items[4]->Unlock();  // already owned: never offered
    SetCurrency(130);
    auto& unlock = MakeUnlockButton();
    Step();
    EXPECT_EQ(label->GetText(), "Unlock for 100");
    // Five hats less the owned one; the two gloves do not count, as this button deals in Currency
    // items.
    EXPECT_EQ(unlock.UnlockableCollectibles().size(), 4u);
    ASSERT_TRUE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(Currency(), 30) << "paid before the roulette";
    EXPECT_TRUE(blocker->Enabled());
    EXPECT_FALSE(button->IsInteractable()) << "30 left is below the price";
    StepSeconds(2);
    // The one counted here is the hat unlocked at the start.
    EXPECT_EQ(UnlockedCount(CollectibleType::Currency), 1) << "nothing won before the roulette ends";
    StepSeconds(2.5f);
    // 4.5 s after the press the roulette is over, so the input blocker has to be off again.
    EXPECT_FALSE(blocker->Enabled());
    EXPECT_EQ(UnlockedCount(CollectibleType::Currency), 2);
    EXPECT_EQ(UnlockedCount(CollectibleType::RewardProgress), 0);
    ASSERT_FALSE(featured.items.empty());
    Collectible* winner = featured.items.back();
    EXPECT_TRUE(winner->IsUnlocked());
    EXPECT_NE(winner, collection.items[4].Get());
    // Four items cost 5 passes a round, so 30 passes make 6 rounds of 4 jumps. The winner is
    // featured once more at the end.
    EXPECT_EQ(featured.items.size(), 25u) << "4 items over 30 passes: 24 jumps, then the winner";
    EXPECT_EQ(unlock.UnlockableCollectibles().size(), 3u);
}

TEST_F(CollectionTest, TheLastItemIsWonAtOnceAndThenTheButtonStaysInactive) {
    Items(1, 0);
    SetCurrency(100);
    MakeUnlockButton();
    Step();
    EXPECT_TRUE(button->IsInteractable()) << "currency exactly the price";
    EXPECT_FALSE(overlay->Enabled());
    // With one candidate there is nothing to spin through, so a single frame later the item is
    // unlocked and featured exactly once.
    button->Press();
    Step();
    EXPECT_TRUE(collection.items[0]->IsUnlocked());
    EXPECT_EQ(featured.items, std::vector<Collectible*>{collection.items[0].Get()}) << "no roulette";
    // Ten times the price, so a lack of money can no longer be what keeps the button inactive.
    SetCurrency(1000);
    EXPECT_FALSE(button->IsInteractable()) << "nothing left to unlock";
    EXPECT_TRUE(overlay->Enabled());
    button->Press();
    EXPECT_EQ(Currency(), 1000) << "never charged for nothing";
}

TEST_F(CollectionTest, WithoutACollectionTheButtonSwitchesItselfOff) {
    AssetLookup::SetFinder([](const engine::TypeInfo&) { return std::vector<engine::Asset*>{}; });
    // Drops the instance that may already be cached; otherwise the empty lookup set above might
    // not be asked at all.
    Collection::ResetInstance();
    auto& unlock = MakeUnlockButton();
    // No Step comes before this check: the button has to switch itself off as it wakes, when the
    // creation batch closes.
    EXPECT_FALSE(unlock.GetSceneObject().ActiveSelf());
}

// The list is three hats, one glove and an item of no kind, against two slots for hats and three
// for gloves. One section thus has too many items and the other too few.
TEST_F(CollectionTest, SectionsFillTheirSlotsAndOnlyTheOpenOneIsActive) {
    Items(3, 1);
    Item("Plain", CollectibleType::None);
    auto& panel =
        MakePanel<CollectionPanel>("Collection", [&](CollectionPanel& p, engine::SceneObject& content) {
            std::vector<engine::Ref<CollectionSection>> sections;
            for (auto [type, slots] :
                 {std::pair{CollectibleType::Currency, 2}, {CollectibleType::RewardProgress, 3}}) {
                auto& s = MakeObject("Section", &content.GetTransform());
                auto* section = s.AddComponent<CollectionSection>();
                std::vector<engine::Ref<CollectionElement>> elements;
                for (int i = 0; i < slots; ++i) {
                    auto& e = MakeObject("Slot", &s.GetTransform());
                    auto* element = e.AddComponent<CollectionElement>();
                    // The image is added to the slot itself, which is why the tint can be read
                    // from the slot object further down.
                    test::SetField(*element, "previewImage",
                                   engine::Ref<engine::Image>(e.AddComponent<engine::Image>()));
                    elements.emplace_back(element);
                }
                test::SetField(*section, "elements", elements);
                test::SetField(*section, "type", type);
                sections.emplace_back(section);
            }
            test::SetField(p, "sections", sections);
        });
    Step();
    CollectionPanelRequested().Invoke();
    StepSeconds(0.5f);
    // The flag includes inactive objects. Without it the closed section and the hidden slots would
    // be missing, and the indices below would be wrong.
    auto sections = panel.GetComponentsInChildren<CollectionSection>(true);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_TRUE(sections[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(sections[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(featured.items, std::vector<Collectible*>{collection.items[0].Get()})
        << "the open section features its first";
    auto currencySlots = sections[0]->GetComponentsInChildren<CollectionElement>(true);
    EXPECT_EQ(currencySlots[1]->Item(), collection.items[1].Get()) << "more items than slots: the first ones";
    auto rewardSlots = sections[1]->GetComponentsInChildren<CollectionElement>(true);
    EXPECT_TRUE(rewardSlots[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(rewardSlots[1]->GetSceneObject().ActiveSelf()) << "fewer items than slots: the rest hidden";

    // Raised directly in place of a tab press. The sections have to switch during the call, as no
    // frame is stepped before the checks.
    CollectionSectionChanged(CollectibleType::RewardProgress).Invoke();
    EXPECT_FALSE(sections[0]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(sections[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(featured.items.back(), collection.items[3].Get());

    // A locked slot is tinted; unlocking refreshes it.
    auto* image = rewardSlots[0]->GetSceneObject().GetComponent<engine::Image>();
    // Index 3 is the glove shown in the first reward slot. White means untinted, so the image has
    // to differ from white while the item is locked and become white within the unlock call.
    EXPECT_NE(image->GetColor(), engine::Color(1, 1, 1, 1));
    collection.items[3]->Unlock();
    EXPECT_EQ(image->GetColor(), engine::Color(1, 1, 1, 1));
}

TEST_F(CollectionTest, ATabOpensItsSectionWhenTurnedOnOnly) {
    std::vector<CollectibleType> changed;
    auto token = EventHandler<CollectionSectionChanged>::Bind(
        this, [&](const CollectionSectionChanged& e) { changed.push_back(e.Type); });
    // Listening starts before the tabs exist, so an event raised by the tab that is selected at
    // the start would be recorded too. The exact list checked below shows that there is none.
    CollectionSectionChanged::AddListener(token);
    engine::Toggle* toggles[2];
    {
        engine::Scene::CreationBatch batch(GetScene());
        for (int i = 0; i < 2; ++i) {
            auto& tab = MakeObject("Tab");
            // The toggles sit under separate tab objects, so it is up to the tabs to join them
            // into one group and to turn on the first.
            toggles[i] = MakeObject("Toggle", &tab.GetTransform()).AddComponent<engine::Toggle>();
            test::SetField(*tab.AddComponent<CollectionTab>(), "type",
                           i == 0 ? CollectibleType::Currency : CollectibleType::RewardProgress);
        }
    }
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn()) << "the tabs are one group";
    // Turning on the second tab switched the first one off, and here the second is switched off as
    // well. Neither of these may add an entry.
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(changed, std::vector<CollectibleType>{CollectibleType::RewardProgress})
        << "turning off opens nothing";
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(changed.back(), CollectibleType::Currency);
    // The handler refers to the local list, so it must be gone before the test returns.
    CollectionSectionChanged::RemoveListener(token);
}

TEST_F(CollectionTest, TheToastHidesItsDurationAfterTheLastUnlockWasFullyShown) {
    Items(2, 0);
    auto& toast = MakePanel<CollectibleUnlockedToast>("Toast");
    Step();
    collection.items[0]->Unlock();
    StepSeconds(2.5f);  // shown (0.25 s) and 2.25 s into its 3 s
    EXPECT_TRUE(FullyShown(toast));
    // Comes 2.5 s in. Without a restart the toast would begin to hide at 3.25 s and be gone by the
    // next check at 5 s; counting 3 s anew keeps it up until at least 5.5 s.
    collection.items[1]->Unlock();
    StepSeconds(2.5f);
    EXPECT_TRUE(FullyShown(toast)) << "the second unlock restarted the wait";
    // Brings the total to 6.5 s, which leaves room for the hiding animation after the restarted
    // wait.
    StepSeconds(1.5f);
    EXPECT_FALSE(Showing(toast));
}

}  // namespace
