/*
 * Checks how an event record becomes an event id and a map of text parameters. Records are built
 * with Make, wrapped and serialized by Serialize, and compared with the whole expected map, so a
 * parameter too many fails just as a missing one does. Unmarked records and a null record must
 * give an empty result. The collectible cases run in a scene, because their record refers to an
 * item that lives there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/foundation/events/Events.h"
#include "game/services/analytics/AnalyticsEventSerializer.h"
#include "tests/game/services/analytics/AnalyticsWorld.h"

namespace {

using Params = AnalyticsParameterMap;

// A marked record with a text member that may hold no text, as an outside record could.
class OptionalTextProbe : public Event<OptionalTextProbe> {
public:
    explicit OptionalTextProbe(std::optional<std::string> name) : Name(std::move(name)) {}
    const std::optional<std::string> Name;
    // Left out of AnalyticsParameters on purpose: if a plain member reached the output, the
    // comparison of whole maps would fail.
    const int Unreported = 7;

    // The mark makes the record reportable, and AnalyticsParameters below names what is reported.
    // Both are needed for a record to arrive with its values.
    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        // The writer receives the optional itself, so a missing text can stay distinct from an
        // empty one: nullopt is expected back as nullopt, and AdLureShown("") as "".
        w("Name", Name);
    }
};

// A record that is not reported comes back as an empty optional, so a caller that uses -> on the
// result directly must pass a marked one.
std::optional<AnalyticsSerializedEvent> Serialize(std::shared_ptr<const AbstractEvent> record) {
    return AnalyticsEventSerializer::Serialize(EventProcessed(std::move(record)));
}

// T has to be named by the caller, while the argument types are deduced and forwarded to its
// constructor. The result is held as the abstract base, so the serializer has to find the real
// class by itself.
template <class T, class... A>
std::shared_ptr<const AbstractEvent> Make(A&&... args) {
    return std::make_shared<const T>(std::forward<A>(args)...);
}

TEST(AnalyticsEventSerializerTest, EveryMarkedRecordGivesItsClassNameAndExactlyItsMarkedMembers) {
    // Several rows carry values that must not appear. LevelStarted(4, 9, 0.5f) gives LevelIndex 4
    // and nothing for 9 or 0.5, and the flag passed to AdRequested is absent too. The other rows
    // cover negative numbers, the largest 32-bit int, quotes and non-ASCII text, which must come
    // through without escaping.
    struct Row {
        std::shared_ptr<const AbstractEvent> record;
        std::string id;
        Params parameters;
    } rows[] = {
        {Make<AdRequested>(AdType::Rewarded, "Revive", true),
         "AdRequested",
         {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
        {Make<AdFinished>(AdType::Interstitial, AdResult::Skipped, "LevelTransition"),
         "AdFinished",
         {{"AdType", "Interstitial"}, {"AdResult", "Skipped"}, {"SourceId", "LevelTransition"}}},
        {Make<AdLureShown>("GainCurrency"), "AdLureShown", {{"SourceId", "GainCurrency"}}},
        {Make<DailyActivityDetected>(true, 0),
         "DailyActivityDetected",
         {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "0"}}},
        {Make<DailyActivityDetected>(false, 12),
         "DailyActivityDetected",
         {{"IsFirstDailySession", "false"}, {"ConsecutiveDaysCount", "12"}}},
        {Make<LevelStarted>(4, 9, 0.5f), "LevelStarted", {{"LevelIndex", "4"}}},
        {Make<LevelFinished>(3, LevelResult::Completed, 120),
         "LevelFinished",
         {{"LevelIndex", "3"}, {"LevelResult", "Completed"}, {"TotalScore", "120"}}},
        {Make<LevelFinished>(-1, LevelResult::Exited, -5),
         "LevelFinished",
         {{"LevelIndex", "-1"}, {"LevelResult", "Exited"}, {"TotalScore", "-5"}}},
        {Make<CollectionPanelRequested>(), "CollectionPanelRequested", {}},
        {Make<RatingSubmitted>(5), "RatingSubmitted", {{"Rating", "5"}}},
        {Make<ReviveUsed>(), "ReviveUsed", {}},
        {Make<ReviveDeclined>(), "ReviveDeclined", {}},
        {Make<NoAdsPurchaseRequested>(), "NoAdsPurchaseRequested", {}},
        {Make<NoAdsPurchaseCompleted>(), "NoAdsPurchaseCompleted", {}},
        {Make<ComboMultiplierChanged>(2147483647),
         "ComboMultiplierChanged",
         {{"ComboMultiplier", "2147483647"}}},
        {Make<AdLureShown>(""), "AdLureShown", {{"SourceId", ""}}},
        {Make<AdLureShown>("Spaß \"quoted\""), "AdLureShown", {{"SourceId", "Spaß \"quoted\""}}},
        {Make<OptionalTextProbe>(std::nullopt), "OptionalTextProbe", {{"Name", std::nullopt}}},
        {Make<OptionalTextProbe>(std::string("x")), "OptionalTextProbe", {{"Name", "x"}}},
    };
    for (const Row& row : rows) {
        auto serialized = Serialize(row.record);
        // An assertion that stops the test, because the next lines dereference the optional.
        ASSERT_TRUE(serialized) << row.id;
        EXPECT_EQ(serialized->EventId, row.id);
        EXPECT_EQ(serialized->Parameters, row.parameters) << row.id;
    }
}

TEST(AnalyticsEventSerializerTest, EnumerationValuesArriveByMemberName) {
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // remaining braces convert to it. The names decay to const char*, so their different lengths
    // do not matter.
    for (auto [type, name] :
         {std::pair{AdType::Interstitial, "Interstitial"}, {AdType::Rewarded, "Rewarded"}})
        EXPECT_EQ(Serialize(Make<AdRequested>(type, "s", false))->Parameters.at("AdType"), name);
    for (auto [result, name] : {std::pair{AdResult::NoConnection, "NoConnection"},
                                {AdResult::NotReady, "NotReady"},
                                {AdResult::Skipped, "Skipped"},
                                {AdResult::Watched, "Watched"}})
        EXPECT_EQ(Serialize(Make<AdFinished>(AdType::Rewarded, result, "s"))->Parameters.at("AdResult"),
                  name);
    // Index and score are 0 here because only the result's name is read from the map.
    for (auto [result, name] : {std::pair{LevelResult::Failed, "Failed"},
                                {LevelResult::Completed, "Completed"},
                                {LevelResult::Exited, "Exited"}})
        EXPECT_EQ(Serialize(Make<LevelFinished>(0, result, 0))->Parameters.at("LevelResult"), name);
}

TEST(AnalyticsEventSerializerTest, UnmarkedRecordsAreNotReported) {
    EXPECT_FALSE(Serialize(Make<ScoreAdded>(1, 5, engine::Vector3{})));
    EXPECT_FALSE(Serialize(Make<LevelStartRequested>(0)));
    // AnalyticsEventInvoked is what the analytics manager raises for a report. If it were marked,
    // each report would itself be reported again.
    EXPECT_FALSE(Serialize(Make<AnalyticsEventInvoked>("LevelStarted", Params{})));
    // A null record is accepted and gives no result, just like an unmarked one.
    EXPECT_FALSE(AnalyticsEventSerializer::Serialize(EventProcessed(nullptr)));
}

class CollectibleRecordTest : public test::AnalyticsWorld {};

TEST_F(CollectibleRecordTest, AnUnlockedItemIsReportedByItsIdAndKind) {
    struct Case {
        // The name is that of the scene object. An ending "(Clone)" is cut off, so "Crown(Clone)"
        // is reported as "Crown", the same id as an object named plainly "Crown".
        const char* name;
        CollectibleType type;
        Params parameters;
    } cases[] = {
        {"Crown(Clone)",
         CollectibleType::Currency,
         {{"CollectibleId", "Crown"}, {"CollectibleType", "Currency"}}},
        {"Scarf",
         CollectibleType::RewardProgress,
         {{"CollectibleId", "Scarf"}, {"CollectibleType", "RewardProgress"}}},
        {"Plain", CollectibleType::None, {{"CollectibleId", "Plain"}, {"CollectibleType", "None"}}},
    };
    for (const Case& c : cases) {
        auto serialized = Serialize(Make<CollectibleUnlocked>(Item(c.name, c.type)));
        ASSERT_TRUE(serialized);
        EXPECT_EQ(serialized->EventId, "CollectibleUnlocked");
        EXPECT_EQ(serialized->Parameters, c.parameters) << c.name;
    }
}

}  // namespace
