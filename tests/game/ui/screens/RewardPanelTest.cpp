/*
 * Checks the reward offer shown when the reward progress is full, from the choice of subpanel
 * through claims, ads and declines to the event that ends the summary. Each test fills the
 * collection first, then builds the panel and then requests it, because the choice depends on
 * which items are still locked. The first subpanel that has something to give is used, which makes
 * currency the fallback once no reward item is left. A claim grants at once but hides the panel
 * later, so the tests check the grant and the closing at different times.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/screens/CollectibleRewardSubpanel.h"
#include "game/ui/screens/Collection.h"
#include "game/ui/screens/CurrencyRewardSubpanel.h"
#include "game/ui/screens/RewardPanel.h"
#include "tests/game/ui/screens/CollectionInUse.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"
#include "tests/game/ui/screens/PanelBuilder.h"

namespace {

using Result = AdResult;

/// The reward panel as the duel scene has it: the collectible subpanel ahead of the currency one, over a
/// collection of `Currency` and `RewardProgress` items made by each test before `Build`.
class RewardPanelTest : public test::MetaScreenWorld {
protected:
    // The feedback table gets a success vibration for a reward claim, which is the trace that
    // Claims counts later.
    void SetUp() override {
        MetaScreenWorld::SetUp();
        test::UseCollection(collection);
        FeedbackEventData claim;
        claim.feedbackEventType = FeedbackEventType::RewardClaim;
        claim.vibrationType = VibrationType::Success;
        feedbackTable->feedbacks.push_back(claim);
    }
    // Appends to the collection, so the order of calls fixes the indices that tests use to unlock
    // items.
    Collectible& Item(const std::string& name, CollectibleType type) {
        auto* c = GetScene().CreateObject(name).AddComponent<Collectible>();
        c->SetType(type);
        collection.items.emplace_back(c);
        return *c;
    }
    // Currency items come first, so reward items start at index currency: Items(2, 1) puts the
    // only glove at index 2.
    void Items(int currency, int reward) {
        for (int i = 0; i < currency; ++i) Item("Hat" + std::to_string(i), CollectibleType::Currency);
        for (int i = 0; i < reward; ++i) Item("Glove" + std::to_string(i), CollectibleType::RewardProgress);
    }
    // Without the collectible subpanel, collectibles and preview stay null, so tests must not use
    // them then.
    void Build(bool withCollectibleSubpanel = true) {
        test::PanelBuilder<RewardPanel> build(GetScene(), "Reward");
        // Each button has its own group, which lets the panel bring the three in at different
        // times.
        adGroup = &build.Group("claimRewardButtonGroup");
        adClaim = &build.Button("claimRewardButton", &adGroup->GetTransform());
        basicGroup = &build.Group("claimRewardButtonBasicGroup");
        basicClaim = &build.Button("claimRewardBasicButton", &basicGroup->GetTransform());
        declineGroup = &build.Group("declineRewardButtonGroup");
        decline = &build.Button("declineRewardButton", &declineGroup->GetTransform());
        lockedText = Label(build.Content(), "Locked");
        unlockedText = Label(build.Content(), "Unlocked");
        build.Set("subtitleLockedText", engine::Ref<engine::Text>(lockedText));
        build.Set("subtitleUnlockedText", engine::Ref<engine::Text>(unlockedText));
        std::vector<engine::Ref<RewardSubpanel>> subpanels;
        if (withCollectibleSubpanel) {
            collectibles = Subpanel<CollectibleRewardSubpanel>(build.Content(), "CollectibleReward");
            preview = GetScene()
                          .CreateObject("Preview", &collectibles->GetTransform())
                          .AddComponent<engine::Image>();
            test::SetField(*collectibles, "previewImage", engine::Ref<engine::Image>(preview));
            // The order of this list is the order of preference: collectibles are asked before
            // currency.
            subpanels.emplace_back(collectibles);
        }
        currency = Subpanel<CurrencyRewardSubpanel>(build.Content(), "CurrencyReward");
        subpanels.emplace_back(currency);
        build.Set("subpanels", subpanels);
        panel = &build.Open();
        // The panel starts and does its initial hide in this frame, so a later request meets a
        // panel that is already closed.
        Step();
    }
    engine::Text* Label(engine::CanvasGroup& parent, const std::string& name) {
        return GetScene().CreateObject(name, &parent.GetTransform()).AddComponent<engine::Text>();
    }
    // The content is a child of the object that carries the subpanel, so hiding it leaves the
    // subpanel component itself active and able to be chosen again.
    template <class S>
    S* Subpanel(engine::CanvasGroup& parent, const std::string& name) {
        auto& o = GetScene().CreateObject(name, &parent.GetTransform());
        auto* group =
            GetScene().CreateObject("Content", &o.GetTransform()).AddComponent<engine::CanvasGroup>();
        auto* subpanel = o.AddComponent<S>();
        test::SetField(*subpanel, "content", engine::Ref<engine::CanvasGroup>(group));
        return subpanel;
    }
    /// The full reward progress at the end of a summary.
    void Request() {
        // Written before the request so that the panel has progress to spend, and a later zero
        // proves that it did.
        Saved<RewardProgressSavable>()->SetValue(100);
        RewardPanelRequested().Invoke();
        // A single frame, enough for the subpanel to be chosen but not for the buttons to come in.
        Step();
    }
    void Answer(Result result, const char* source = "Reward") {
        AdFinished(AdType::Rewarded, result, source).Invoke();
        Step();
    }
    // Input is the measure, not visibility: a button still on its way in does not block raycasts
    // yet.
    bool Usable(engine::CanvasGroup* g) const { return g->BlocksRaycasts(); }
    // The two claim groups are checked for full scale and the decline group for full alpha, so a
    // button caught halfway through its entrance does not pass.
    bool AllButtonsShown() const {
        return Usable(adGroup) && adGroup->GetTransform().LocalScale().x == 1 && Usable(basicGroup) &&
               basicGroup->GetTransform().LocalScale().x == 1 && Usable(declineGroup) &&
               declineGroup->Alpha() == 1;
    }
    // Not the opposite of AllButtonsShown: while the buttons are coming in one by one, both are
    // false.
    bool NoButtonUsable() const { return !Usable(adGroup) && !Usable(basicGroup) && !Usable(declineGroup); }
    bool PanelOpen() const { return panel->Content()->GetSceneObject().ActiveSelf(); }
    // Counts success vibrations since the start of the test, so a test interested in one press
    // compares the count before and after.
    int Claims() const {
        int n = 0;
        for (size_t i = 0; i < vibrations->Count(); ++i)
            n += (*vibrations)[i].VibrationType == VibrationType::Success;
        return n;
    }
    // Counting by type shows that a reward claim never touches the items meant for the shop.
    int UnlockedCount(CollectibleType type) const {
        int n = 0;
        for (const auto& item : collection.items)
            if (item->Type() == type && item->IsUnlocked()) ++n;
        return n;
    }
    static int Currency() { return Saved<CurrencySavable>()->Value(); }

    test::ListCollection collection;
    RewardPanel* panel = nullptr;
    CollectibleRewardSubpanel* collectibles = nullptr;
    CurrencyRewardSubpanel* currency = nullptr;
    engine::Image* preview = nullptr;
    engine::CanvasGroup *adGroup = nullptr, *basicGroup = nullptr, *declineGroup = nullptr;
    engine::Button *adClaim = nullptr, *basicClaim = nullptr, *decline = nullptr;
    engine::Text *lockedText = nullptr, *unlockedText = nullptr;
    test::EventRecorder<AdRequested> adRequests;
    test::EventRecorder<AdLureShown> lures;
    test::EventRecorder<LevelSummaryFinished> finished;
    test::EventRecorder<CollectibleUnlocked> unlocked;
};

struct ChoiceCase {
    const char* name;
    int currencyItems, rewardItems, alreadyUnlocked;  // the first reward items are unlocked already
    bool collectibleSubpanel;
    bool expectCollectible;
};
// The rows cover both sides of the choice. With three reward items and two unlocked there is still
// one to give; with all three unlocked, or with locked currency items alone, the collectible
// subpanel has nothing and currency is chosen.
const ChoiceCase kChoiceCases[] = {
    {"ALockedRewardItem", 2, 3, 0, true, true},        {"TheLastLockedRewardItem", 2, 3, 2, true, true},
    {"EveryRewardItemUnlocked", 2, 3, 3, true, false}, {"OnlyShopItemsAllLocked", 4, 0, 0, true, false},
    {"NoCollectibleSubpanel", 0, 3, 0, false, false},
};

// Each row runs as its own test with a fresh collection and panel, so unlocked items do not carry
// over.
class SubpanelChoice : public RewardPanelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SubpanelChoice, TheFirstSubpanelWithARewardIsChosen) {
    const ChoiceCase& c = GetParam();
    Items(c.currencyItems, c.rewardItems);
    // Skips the currency items: with two of them and three to unlock, the indices are 2, 3 and 4.
    // It runs before Build so that the panel sees the final state.
    for (int i = 0; i < c.alreadyUnlocked; ++i)
        collection.items[static_cast<size_t>(c.currencyItems + i)]->Unlock();
    Build(c.collectibleSubpanel);
    Request();
    ASSERT_NE(panel->CurrentSubpanel(), nullptr);
    // The assertion above rules out null, so this also holds in the row where collectibles is
    // null: the comparison is false, as expected.
    EXPECT_EQ(panel->CurrentSubpanel() == collectibles, c.expectCollectible);
    EXPECT_EQ(panel->CurrentSubpanel() == currency, !c.expectCollectible);
    EXPECT_TRUE(panel->CurrentSubpanel()->Content()->GetSceneObject().ActiveSelf());
    if (c.collectibleSubpanel && !c.expectCollectible) {
        EXPECT_FALSE(collectibles->Content()->GetSceneObject().ActiveSelf())
            << "the other subpanel is hidden";
    }
    if (c.expectCollectible) {
        // The pick is random, so the test checks what must be true of any pick and not which item
        // it is.
        ASSERT_NE(collectibles->RandomCollectible(), nullptr);
        EXPECT_EQ(collectibles->RandomCollectible()->Type(), CollectibleType::RewardProgress);
        EXPECT_FALSE(collectibles->RandomCollectible()->IsUnlocked());
    }
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SubpanelChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPanelTest, ShowingEmptiesTheProgressAndBringsTheButtonsInOneAfterTheOther) {
    Items(0, 2);
    Build();
    Request();
    // The progress is emptied when the panel is shown, before any choice is made, so a decline
    // does not give it back.
    EXPECT_EQ(Saved<RewardProgressSavable>()->Value(), 0);
    EXPECT_TRUE(lockedText->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(unlockedText->GetSceneObject().ActiveSelf());
    ASSERT_EQ(lures.Count(), 1u);
    EXPECT_EQ(lures.Last().SourceId, "Reward");
    struct Moment {
        float at;  // seconds after the panel was shown
        bool ad, basic, decline;
    };
    // With the defaults the buttons are usable at 0.35 s, 0.70 s and 3.05 s.
    const std::vector<Moment> moments = {
        {0.2f, false, false, false}, {0.5f, true, false, false}, {0.9f, true, true, false},
        {2.9f, true, true, false},   {3.2f, true, true, true},
    };
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // StepSeconds takes a duration and the table holds absolute times, so the difference is
        // stepped: from 0.2 to 0.5 is 0.3 s.
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(Usable(adGroup), m.ad);
        EXPECT_EQ(Usable(basicGroup), m.basic);
        EXPECT_EQ(Usable(declineGroup), m.decline);
    }
}

// One way to leave the offer and its expected outcome. With basic or declined set no ad is asked
// for, so the answers stay empty.
struct WayOut {
    const char* name;
    std::vector<std::pair<Result, const char*>> answers;  // after the ad claim
    bool basic;                                           // the plain claim instead of the ad
    bool declined;
    bool granted;
    bool buttonsBack;  // usable again while the panel is still up
};
// The flags describe the state after the last answer. A skip followed by a watched ad therefore
// counts as granted with the buttons away, and a skip after a watched ad takes nothing back.
// Foreign placements leave the offer waiting: nothing is granted and the buttons do not return.
const std::vector<WayOut> kWaysOut = {
    {"AdWatched", {{Result::Watched, "Reward"}}, false, false, true, false},
    {"PlainClaim", {}, true, false, true, false},
    {"Declined", {}, false, true, false, false},
    {"AdSkipped", {{Result::Skipped, "Reward"}}, false, false, false, true},
    {"AdNotReady", {{Result::NotReady, "Reward"}}, false, false, false, true},
    {"Offline", {{Result::NoConnection, "Reward"}}, false, false, false, true},
    {"WatchedThenSkippedAsTheAdCloses",
     {{Result::Watched, "Reward"}, {Result::Skipped, "Reward"}},
     false,
     false,
     true,
     false},
    {"SkippedThenWatchedOnARetry",
     {{Result::Skipped, "Reward"}, {Result::Watched, "Reward"}},
     false,
     false,
     true,
     false},
    {"WatchedTwice", {{Result::Watched, "Reward"}, {Result::Watched, "Reward"}}, false, false, true, false},
    {"OtherPlacements",
     {{Result::Watched, "Revive"}, {Result::Watched, "MultiplyCurrency"}, {Result::Watched, "GainCurrency"}},
     false,
     false,
     false,
     false},
};

// Every row gets its own panel, so the counts of events can be compared with exact totals.
class OfferWayOut : public RewardPanelTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(OfferWayOut, ClaimsDeclinesAndAdResults) {
    const WayOut& c = GetParam();
    Items(1, 3);
    Build();
    Request();
    // The last button comes in at 3.05 s, so by now the entrance is over and cannot affect the
    // checks below.
    StepSeconds(3.5f);
    ASSERT_TRUE(AllButtonsShown());
    // Taken just before the press, so the difference counts this choice alone.
    const int claimsBefore = Claims();
    if (c.basic) {
        basicClaim->Press();
    } else if (c.declined) {
        decline->Press();
    } else {
        adClaim->Press();
        ASSERT_EQ(adRequests.Count(), 1u);
        EXPECT_EQ(adRequests.Last().AdType, AdType::Rewarded);
        EXPECT_EQ(adRequests.Last().SourceId, "Reward");
        EXPECT_TRUE(adRequests.Last().IgnoreNoAds);
    }
    // Checked without a frame in between: the press itself has to disable the buttons, or a second
    // press could start another claim.
    EXPECT_TRUE(NoButtonUsable()) << "every choice takes the buttons away first";
    // The feedback belongs to the press and not to the grant, so even an ad that is skipped later
    // counts one.
    EXPECT_EQ(Claims() - claimsBefore, c.declined ? 0 : 1) << "both claim buttons play the claim feedback";
    for (const auto& [result, source] : c.answers) Answer(result, source);
    EXPECT_EQ(AllButtonsShown(), c.buttonsBack);
    // Not all shown could still mean that some are usable, so the absence of every button is
    // checked separately.
    if (!c.buttonsBack) {
        EXPECT_TRUE(NoButtonUsable());
    }
    // The grant is made as soon as the answer arrives, while the panel is still up.
    EXPECT_EQ(UnlockedCount(CollectibleType::RewardProgress), c.granted ? 1 : 0);
    EXPECT_EQ(unlocked.Count(), c.granted ? 1u : 0u);
    EXPECT_EQ(UnlockedCount(CollectibleType::Currency), 0) << "a shop item is never granted here";
    EXPECT_EQ(unlockedText->GetSceneObject().ActiveSelf(), c.granted);
    EXPECT_EQ(Saved<RewardProgressSavable>()->Value(), 0) << "the progress is spent either way";
    StepSeconds(1.5f);  // a collectible claim hides the panel 1 s after the claim
    // Only a grant or a decline ends the offer. After a failed ad or a foreign result the panel
    // stays open and no end of the summary is reported.
    const bool over = c.granted || c.declined;
    EXPECT_EQ(PanelOpen(), !over);
    EXPECT_EQ(finished.Count(), over ? 1u : 0u);
    // Checked a second time after the wait, so that the delayed hide cannot grant another item
    // unnoticed.
    EXPECT_EQ(UnlockedCount(CollectibleType::RewardProgress), c.granted ? 1 : 0);
    if (c.buttonsBack) {
        decline->Press();  // the offer is still open after a failed ad
        StepSeconds(0.5f);
        EXPECT_FALSE(PanelOpen());
        EXPECT_EQ(finished.Count(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPanelTest, TheClaimedItemIsTheOneShownAndIsNeverOfferedAgain) {
    Items(2, 3);
    Build();
    std::vector<std::string> granted;
    // Three rounds use up the three reward items one by one, so each round has one fewer to draw
    // from.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Request();
        Collectible* offered = collectibles->RandomCollectible();
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(preview->GetSprite(), offered->Preview());
        for (const std::string& id : granted) EXPECT_NE(offered->UniqueId(), id);
        // Pressed one frame after the request, before the button has come in. Press calls the
        // handler directly, so the entrance need not be waited for.
        basicClaim->Press();
        EXPECT_TRUE(offered->IsUnlocked());
        // The recorder is not cleared between rounds and this round's item is not in the list yet,
        // hence the plus one.
        ASSERT_EQ(unlocked.Count(), granted.size() + 1);
        EXPECT_EQ(unlocked.Last().Collectible.Get(), offered);
        EXPECT_EQ(Saved<LastUnlockedCollectibleSavable>()->Value(), offered->UniqueId());
        granted.push_back(offered->UniqueId());
        // Covers the 1 s between a collectible claim and the hide, so the next request meets a
        // closed panel.
        StepSeconds(1.5f);
        EXPECT_FALSE(PanelOpen());
    }
    // The two currency items are still locked, yet they do not count as unlockable here.
    EXPECT_TRUE(collectibles->UnlockableCollectibles().empty());
    Request();
    EXPECT_EQ(panel->CurrentSubpanel(), currency) << "nothing left to grant: currency instead";
}

TEST_F(RewardPanelTest, AFailedAdBringsEveryButtonBackWithoutTheDeclineDelay) {
    Items(0, 2);
    Build();
    Request();
    // At 0.5 s only the ad button has come in; the plain claim follows at 0.70 s and the decline
    // at 3.05 s.
    StepSeconds(0.5f);
    ASSERT_FALSE(Usable(declineGroup));
    adClaim->Press();
    Answer(Result::Skipped);
    // All three are back at once, including the two that had not yet come in when the ad was asked
    // for.
    EXPECT_TRUE(AllButtonsShown());
    // Runs to 3.5 s, past the moment when the original entrance would have brought in the decline
    // button.
    StepSeconds(3.0f);
    EXPECT_TRUE(AllButtonsShown()) << "the stopped entrance does not take them away again";
}

TEST_F(RewardPanelTest, NothingLeftToGrantGivesCurrency) {
    Items(2, 1);
    // Index 2 is the only reward item, after the two currency ones.
    collection.items[2]->Unlock();
    // The unlock above may have been recorded, so the list is emptied to make the final zero speak
    // for the claim alone.
    unlocked.Clear();
    Build();
    // A balance other than zero shows that the reward is added and not written over it: 40 + 1000
    // = 1040.
    Saved<CurrencySavable>()->SetValue(40);
    Request();
    ASSERT_EQ(panel->CurrentSubpanel(), currency);
    EXPECT_EQ(currency->CurrencyRewardCount(), 1000);
    adClaim->Press();
    Answer(Result::Watched);
    EXPECT_EQ(Currency(), 1040);
    // 1.5 s would be enough for a collectible claim to close the panel, but it falls short of the
    // 2 s a currency claim takes. The next step reaches 2.5 s.
    StepSeconds(1.5f);
    EXPECT_TRUE(PanelOpen()) << "a currency claim hides the panel 2 s after the claim";
    StepSeconds(1.0f);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(finished.Count(), 1u);
    EXPECT_EQ(UnlockedCount(CollectibleType::Currency), 0);
    EXPECT_EQ(unlocked.Count(), 0u);
}

// The panel hides itself at start without having been shown. If that counted as a closing, the end
// of a summary would be reported before any level was played.
TEST_F(RewardPanelTest, TheFirstFramesHideRaisesNothing) {
    Items(0, 1);
    Build();
    StepSeconds(0.5f);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(finished.Count(), 0u);
    EXPECT_EQ(lures.Count(), 0u);
}

}  // namespace
