#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/CollectibleWearer.h"
#include "game/ui/screens/CollectionElement.h"
#include "game/ui/screens/CollectionPanel.h"
#include "game/ui/screens/HomePanel.h"
#include "game/ui/screens/LevelSummaryPanel.h"
#include "game/ui/screens/RewardPanel.h"
#include "tests/game/scenario/AnalyticsDuelWorld.h"
#include "tests/support/EventRecorder.h"

namespace {

using sdk::analytics::EventRecord;

// The meta game on the real duel scene, played through its screens: won levels fill the reward progress,
// the reward panel grants an item for a watched ad, the game restarts on the same data, the collection
// shows the item unlocked and the shop sells a hat for the currency the levels paid. The analytics file
// tells the same story.
class MetaGameScenarioTest : public test::AnalyticsDuelWorld {
protected:
    // This player only throws at the enemy, so the first levels' cleaning sponges get no weight.
    void SetUp() override {
        AnalyticsDuelWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerCleanersChance", 0));
    }
    void RelaunchGame() {
        ASSERT_NO_FATAL_FAILURE(Relaunch());
        ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerCleanersChance", 0));
        Step(3);
    }
    bool ThrowInFlight() const {
        return record.playerThrows > static_cast<int>(record.progressTotals.size());
    }
    /// Plays the saved level from the home screen to its summary and goes on from it.
    void WinALevel() {
        const size_t before = record.finishes.size();
        TapOn("HomePlayButton");
        for (int frame = 0; frame < 60 * 90 && record.finishes.size() == before; ++frame)
            PlayOneFrame(!ThrowInFlight());
        ASSERT_EQ(record.finishes.size(), before + 1);
        ASSERT_EQ(record.finishes.back(), LevelResult::Completed);
        StepSeconds(3.5f);  // the summary's buttons are in
        TapOn("Summary/Content/SafeArea/Continue/Face");
    }
    void WaitForHome() {
        HomePanel& home = Screen<HomePanel>();
        for (int frame = 0; frame < 60 * 6 && !Shown(home); ++frame) Step();
        ASSERT_TRUE(Shown(home));
    }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    static int RewardProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }
    /// The collection screen's slot showing the item `id`.
    CollectionElement* SlotOf(const std::string& id) {
        for (CollectionElement* e : GetScene().FindObjectsOfType<CollectionElement>(true))
            if (e->Item() && e->Item()->UniqueId() == id && e->GetSceneObject().GetTransform().Parent() &&
                e->GetSceneObject().Name().rfind("Slot", 0) == 0)
                return e;
        return nullptr;
    }
    std::string Worn(CollectibleType type) {
        for (CollectibleWearer* w : GetScene().FindObjectsOfType<CollectibleWearer>())
            if (w->Type() == type) return w->WornId();
        return "no wearer";
    }

    test::EventRecorder<CollectibleUnlocked> unlocked;
    test::EventRecorder<AdRequested> adRequests;
};

TEST_F(MetaGameScenarioTest, WonLevelsEarnAnItemThatStaysUnlockedAndCurrencyBuysAnother) {
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);  // the consent screen's accept
    PolicyAccepted().Invoke();
    Step();

    // Won levels fill the reward progress; the summary that finds it full leads to the reward panel.
    RewardPanel& reward = Screen<RewardPanel>();
    int levels = 0;
    while (!Shown(reward) && levels < 4) {
        ASSERT_NO_FATAL_FAILURE(WinALevel());
        ++levels;
        StepSeconds(0.5f);
        if (!Shown(reward)) {
            ASSERT_NO_FATAL_FAILURE(WaitForHome());
        }
    }
    ASSERT_TRUE(Shown(reward)) << "after " << levels << " levels the progress is " << RewardProgress();
    EXPECT_GE(levels, 2) << "one level does not fill it";
    EXPECT_EQ(RewardProgress(), 0) << "the panel spends the progress when it shows";
    ASSERT_NE(reward.CurrentSubpanel(), nullptr);

    // The ad claim: with no ad network key every rewarded ad is watched at once.
    StepSeconds(0.5f);
    TapOn("Reward/Content/SafeArea/ClaimAd/Face");
    ASSERT_FALSE(adRequests.Count() == 0);
    EXPECT_EQ(adRequests.Last().SourceId, "Reward");
    ASSERT_EQ(unlocked.Count(), 1u);
    EXPECT_EQ(unlocked[0].CollectibleType(), CollectibleType::RewardProgress);
    const std::string granted = unlocked[0].CollectibleId();
    EXPECT_EQ(Worn(CollectibleType::RewardProgress), granted) << "the player's hand wears it at once";
    ASSERT_NO_FATAL_FAILURE(WaitForHome());
    const int earned = Currency();

    // A restart: the same data directory, everything else new.
    ASSERT_NO_FATAL_FAILURE(RelaunchGame());
    test::EventRecorder<CollectibleUnlocked> unlockedNow;  // the new program's
    ASSERT_NO_FATAL_FAILURE(WaitForHome());
    EXPECT_EQ(Currency(), earned);
    EXPECT_EQ(Worn(CollectibleType::RewardProgress), granted) << "still worn after the restart";
    TapOn("HomeScreen/Content/SafeArea/HomeCollectionButton");
    StepSeconds(0.5f);
    CollectionPanel& collection = Screen<CollectionPanel>();
    ASSERT_TRUE(Shown(collection));
    TapOn("CollectionPanel/Content/SafeArea/HandGearTab/Toggle");
    CollectionElement* slot = SlotOf(granted);
    ASSERT_NE(slot, nullptr) << granted;
    EXPECT_TRUE(slot->GetSceneObject().ActiveInHierarchy()) << "the rewards tab shows its items";
    EXPECT_FALSE(slot->LockIcon()->Enabled()) << granted << " shows unlocked";

    // The shop: the levels' currency (topped up by the gain-currency ad if the levels paid too little)
    // buys a random hat through the roulette.
    TapOn("CollectionPanel/Content/SafeArea/HatsTab/Toggle");
    TapOn("CollectionPanel/Content/SafeArea/Back");
    ASSERT_NO_FATAL_FAILURE(WaitForHome());
    for (int ad = 0; ad < 10 && Currency() < 250; ++ad) {
        TapOn("HomeScreen/Content/SafeArea/GainCurrency/Face");
        Step(2);
    }
    ASSERT_GE(Currency(), 250);
    const int beforePurchase = Currency();
    TapOn("HomeScreen/Content/SafeArea/HomeCollectionButton");
    StepSeconds(0.5f);
    TapOn("CollectionPanel/Content/SafeArea/Unlock");
    EXPECT_EQ(Currency(), beforePurchase - 250) << "the price is paid before the roulette";
    EXPECT_EQ(unlockedNow.Count(), 0u) << "the roulette is still turning";
    StepSeconds(4.5f);
    ASSERT_EQ(unlockedNow.Count(), 1u);
    EXPECT_EQ(unlockedNow[0].CollectibleType(), CollectibleType::Currency);
    const std::string bought = unlockedNow[0].CollectibleId();
    CollectionElement* hat = SlotOf(bought);
    ASSERT_NE(hat, nullptr);
    EXPECT_FALSE(hat->LockIcon()->Enabled());
    EXPECT_EQ(Worn(CollectibleType::Currency), bought) << "the enemy wears the new hat";
    Step(5);

    // The analytics file: the same story in delivery order, each event with the registered parameters.
    std::vector<EventRecord> kept = Kept();
    std::vector<std::string> story;
    for (const EventRecord& e : kept) {
        EXPECT_TRUE(e.parameters.contains("Currency")) << e.event;
        EXPECT_TRUE(e.parameters.contains("LevelIndex")) << e.event;
        EXPECT_TRUE(e.parameters.contains("UnlockProgress")) << e.event;
        const auto source = e.parameters.find("SourceId");
        const bool reward = source != e.parameters.end() && source->second == std::string("Reward");
        if (e.event == "CollectibleUnlocked" || e.event == "CollectionPanelRequested" ||
            (reward && (e.event == "AdLureShown" || e.event == "AdFinished")) ||
            (e.event == "LevelFinished" && e.parameters.at("LevelResult") == std::string("Completed")))
            story.push_back(e.event);
    }
    std::vector<std::string> expected(static_cast<size_t>(levels), "LevelFinished");
    for (const char* e : {"AdLureShown", "AdFinished", "CollectibleUnlocked", "CollectionPanelRequested",
                          "CollectionPanelRequested", "CollectibleUnlocked"})
        expected.push_back(e);
    EXPECT_EQ(story, expected);
    std::vector<const EventRecord*> unlockRecords;
    for (const EventRecord& e : kept)
        if (e.event == "CollectibleUnlocked") unlockRecords.push_back(&e);
    ASSERT_EQ(unlockRecords.size(), 2u);
    EXPECT_EQ(unlockRecords[0]->parameters.at("CollectibleId"), granted);
    EXPECT_EQ(unlockRecords[0]->parameters.at("CollectibleType"), std::string("RewardProgress"));
    EXPECT_EQ(unlockRecords[0]->parameters.at("UnlockProgress"), std::string("0.08")) << "1 of 12";
    EXPECT_EQ(unlockRecords[1]->parameters.at("CollectibleId"), bought);
    EXPECT_EQ(unlockRecords[1]->parameters.at("CollectibleType"), std::string("Currency"));
    EXPECT_EQ(unlockRecords[1]->parameters.at("UnlockProgress"), std::string("0.17")) << "2 of 12";
    EXPECT_EQ(unlockRecords[1]->parameters.at("Currency"), std::to_string(beforePurchase - 250));
}

}  // namespace
