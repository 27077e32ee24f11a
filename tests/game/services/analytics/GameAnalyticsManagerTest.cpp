/*
 * Follows an event from Invoke to the AnalyticsEventInvoked that the manager raises for it. The
 * manager joins the record's own parameters with values from suppliers announced by
 * AnalyticsParameterRegistered, which it calls when it reports. It has to exist before the
 * suppliers are announced, because it hears nothing raised earlier. So the tests create Manager()
 * first and Parameters() second.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "game/foundation/events/Events.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/services/analytics/GameAnalyticsManager.h"
#include "game/services/analytics/TemplateAnalyticsParameters.h"
#include "tests/game/services/analytics/AnalyticsWorld.h"

namespace {

using Params = AnalyticsParameterMap;

class GameAnalyticsManagerTest : public test::AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        // Four items count towards the unlock share. The fifth, of type None, does not: with one
        // unlocked the share is 1/4 = 0.25, where counting all five would give 0.20.
        collection.items = {Item("Crown", CollectibleType::Currency), Item("Cap", CollectibleType::Currency),
                            Item("Scarf", CollectibleType::RewardProgress),
                            Item("Bow", CollectibleType::RewardProgress),
                            Item("Default", CollectibleType::None)};
        // Unlocked before a manager exists, so this adds no report to the ones the tests count.
        collection.items[2]->Unlock();
    }
    GameAnalyticsManager& Manager() {
        return *GetScene().CreateObject("Analytics").AddComponent<GameAnalyticsManager>();
    }
    // Registers the game-wide parameters, as the scene does before its first frame.
    engine::SceneObject& Parameters() {
        // The source registers its parameters in its first frame, hence the Step. It is returned
        // so that a test can destroy it.
        auto& o = GetScene().CreateObject("Parameters");
        o.AddComponent<TemplateAnalyticsParameters>();
        Step();
        return o;
    }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    static void SetLevelIndex(int value) { GameState::Default().Get<LevelIndexSavable>()->SetValue(value); }
    std::vector<std::string> InvokedIds() const {
        std::vector<std::string> ids;
        for (const auto& e : invoked) ids.push_back(e.EventId);
        return ids;
    }
    // The singletons find this collection only after a test passes it to Provide.
    test::TestCollection collection;
};

TEST_F(GameAnalyticsManagerTest, AFinishedLevelKeepsItsOwnIndexAndGetsTheGameWideParameters) {
    Provide({&collection});
    Manager();
    Parameters();
    SetCurrency(50);
    // Differs from the record's 3 on purpose: a parameter of the record itself wins over a
    // registered one of the same name.
    SetLevelIndex(7);
    LevelFinished(3, LevelResult::Completed, 120).Invoke();
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0].EventId, "LevelFinished");
    EXPECT_EQ(invoked[0].Parameters, (Params{{"LevelIndex", "3"},
                                             {"LevelResult", "Completed"},
                                             {"TotalScore", "120"},
                                             {"Currency", "50"},
                                             {"UnlockProgress", "0.25"}}));
    // Only marked records are reported; the manager's own record is not reported again.
    ScoreAdded(1, 1, {}).Invoke();
    // This record has no LevelIndex of its own, so the report takes the registered value, 7.
    ReviveUsed().Invoke();
    EXPECT_EQ(InvokedIds(), (std::vector<std::string>{"LevelFinished", "ReviveUsed"}));
    EXPECT_EQ(invoked[1].Parameters,
              (Params{{"Currency", "50"}, {"LevelIndex", "7"}, {"UnlockProgress", "0.25"}}));
}

TEST_F(GameAnalyticsManagerTest, WithoutACollectionThereIsNoUnlockProgress) {
    Manager();
    Parameters();
    ReviveDeclined().Invoke();
    ASSERT_EQ(invoked.size(), 1u);
    // Without a collection the parameter is left out altogether, not sent as "0.00". The zeros are
    // the saved values of a fresh install.
    EXPECT_EQ(invoked[0].Parameters, (Params{{"Currency", "0"}, {"LevelIndex", "0"}}));
}

TEST_F(GameAnalyticsManagerTest, TheFirstRegistrationOfANameKeepsSupplyingItsValue) {
    auto& manager = Manager();
    AnalyticsParameterRegistered("Currency", [] { return std::string("first"); }).Invoke();
    AnalyticsParameterRegistered("Currency", [] { return std::string("second"); }).Invoke();
    AnalyticsParameterRegistered("Extra", [] { return std::string("x"); }).Invoke();
    ReviveUsed().Invoke();
    // Both registrations of "Currency" are kept, which makes three entries, but the report uses
    // the earlier value for the name.
    EXPECT_EQ(manager.RegisteredParameters().size(), 3u);
    EXPECT_EQ(invoked.at(0).Parameters, (Params{{"Currency", "first"}, {"Extra", "x"}}));
}

TEST_F(GameAnalyticsManagerTest, RegisteredValuesShowTheStateAfterTheEventsHandlers) {
    Manager();
    Parameters();
    // The handler changes the currency while the event is being handled. The report must show 75,
    // so the suppliers have to be called after the event's handlers and not before them.
    auto grant = EventHandler<AdFinished>::Bind(this, [](const AdFinished&) { SetCurrency(75); });
    AdFinished::AddListener(grant);
    AdFinished(AdType::Rewarded, AdResult::Watched, "GainCurrency").Invoke();
    AdFinished::RemoveListener(grant);
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0].Parameters.at("Currency"), "75");
}

TEST_F(GameAnalyticsManagerTest, ARecordRaisedInsideAHandlerIsReportedBeforeTheOneThatRaisedIt) {
    Manager();
    // An event is reported once its handlers have finished. RatingSubmitted runs from start to end
    // inside the handler of LevelFinished, so its report comes first.
    auto rate =
        EventHandler<LevelFinished>::Bind(this, [](const LevelFinished&) { RatingSubmitted(4).Invoke(); });
    LevelFinished::AddListener(rate);
    LevelStarted(0, 3, 0).Invoke();
    LevelFinished(0, LevelResult::Completed, 10).Invoke();
    LevelFinished::RemoveListener(rate);
    EXPECT_EQ(InvokedIds(), (std::vector<std::string>{"LevelStarted", "RatingSubmitted", "LevelFinished"}));
}

TEST_F(GameAnalyticsManagerTest, NothingBeforeTheManagerExistsIsReportedOrKept) {
    // No manager is listening yet, so this supplier is lost for good. That is why the later report
    // has no parameters at all.
    AnalyticsParameterRegistered("Early", [] { return std::string("lost"); }).Invoke();
    ReviveUsed().Invoke();
    Manager();
    ReviveDeclined().Invoke();
    EXPECT_EQ(InvokedIds(), (std::vector<std::string>{"ReviveDeclined"}));
    EXPECT_TRUE(invoked[0].Parameters.empty());
}

TEST_F(GameAnalyticsManagerTest, ARecreatedParameterSourceAddsNothingAndTheFirstKeepsAnswering) {
    Provide({&collection});
    Manager();
    engine::SceneObject& first = Parameters();
    // The manager keeps the supplier after its source is destroyed, so the supplier must work
    // without the component that registered it.
    GetScene().DestroyImmediate(first);
    test::TestCollection other;
    // One locked item, so a share taken from this collection would read "0.00" and stand out from
    // the first source's value.
    other.items = {Item("Hat", CollectibleType::Currency)};
    Provide({&other});
    Parameters();
    // Scarf was already unlocked in SetUp, so Bow makes it 2 of 4 = 0.50. The unlock itself raises
    // the event that is reported.
    collection.items[3]->Unlock();
    ASSERT_EQ(InvokedIds(), (std::vector<std::string>{"CollectibleUnlocked"}));
    EXPECT_EQ(invoked[0].Parameters.at("UnlockProgress"), "0.50");  // the first source's items
}

// Formats the share with a decimal comma in the program's C++ locale (and the C locale when one is
// installed), to show that the device's language never changes the separator.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(GameAnalyticsManagerTest, TheUnlockShareHasTwoDecimalsAndAPointInAnyLocale) {
    // The locale owns the facet and deletes it, so the new needs no delete. A locale combined this
    // way has no name and leaves the C locale alone, which is why that one is set separately
    // below.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // stays "C" where that locale is not installed
    // The share is rounded to two decimals: 1/3 gives 0.33 and 2/3 gives 0.67. An empty list gives
    // 0.00 instead of dividing by zero.
    struct Case {
        int unlocked, locked;
        const char* text;
    } cases[] = {{0, 4, "0.00"}, {1, 3, "0.25"}, {4, 0, "1.00"},
                 {1, 2, "0.33"}, {2, 1, "0.67"}, {0, 0, "0.00"}};
    for (const Case& c : cases) {
        TemplateAnalyticsParameters::Unlocks list;
        for (int i = 0; i < c.unlocked + c.locked; ++i) {
            auto item = Item(
                "Share" + std::to_string(c.unlocked) + std::to_string(c.locked) + "_" + std::to_string(i),
                CollectibleType::Currency);
            if (i < c.unlocked) item->Unlock();
            list.push_back(item);
        }
        EXPECT_EQ(TemplateAnalyticsParameters::FormatUnlockProgress(list), c.text)
            << c.unlocked << "/" << c.locked;
    }
    // Both locales belong to the whole process and would affect later tests. The loop uses EXPECT,
    // not ASSERT, so a wrong text does not skip this step.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

}  // namespace
