/*
 * Pins what the rest of the game and its analytics rely on in the event records: class names,
 * which records are reported and with which members, argument order, derived values and
 * enumeration numbers. The main test is a table: Make builds a record behind the common base
 * pointer, a Row states what is expected of it, and Collect turns the visited parameters into text
 * that can be compared. The other tests look at single records, including how they behave once an
 * object they name has been destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/foundation/events/Events.h"

namespace {
// Collects what the analytics layer would see, as "name=value".
struct Collect : AnalyticsParameterVisitor {
    // Each typed callback adds one piece of text, so comparing the vector checks the name, value,
    // number and order of the parameters in one step.
    std::vector<std::string> out;
    void Int(std::string_view n, int v) override { out.push_back(std::string(n) + "=" + std::to_string(v)); }
    void Bool(std::string_view n, bool v) override {
        // Written out by hand because std::to_string would turn a bool into 1 or 0.
        out.push_back(std::string(n) + "=" + (v ? "true" : "false"));
    }
    void String(std::string_view n, const std::string& v) override {
        out.push_back(std::string(n) + "=" + v);
    }
    // An enumeration arrives as the name of its member, not as its number, so a row reads
    // LevelResult=Exited and not LevelResult=2.
    void Enum(std::string_view n, std::string_view m) override {
        out.push_back(std::string(n) + "=" + std::string(m));
    }
    void Null(std::string_view n) override { out.push_back(std::string(n) + "=null"); }
};

// The mark and the parameters are separate expectations because one does not follow from the
// other: ReviveUsed is marked but reports no members, while LevelProgressAdded has values yet is
// neither marked nor reports any.
struct Row {
    std::shared_ptr<const AbstractEvent> record;
    const char* name;
    bool marked;
    std::vector<std::string> parameters;
};

// The record class is named by the caller and the argument types are deduced. Returning the shared
// base pointer lets records of different classes stand in one table, and the shared pointer still
// destroys each one as its real class.
template <class T, class... A>
std::shared_ptr<const AbstractEvent> Make(A&&... args) {
    return std::make_shared<const T>(std::forward<A>(args)...);
}
}  // namespace

// Every record class of the game (CollectibleUnlocked needs the collection module and is covered there):
// its class name, whether analytics reports it and exactly which members it reports.
TEST(EventCatalogueTest, NamesAndAnalyticsMarks) {
    // These values are named because a braced list cannot be deduced through Make's forwarded
    // arguments; writing {1, 2, 3} directly in a row would not compile.
    const engine::Vector2 p{1, 2};
    const engine::Vector3 v{1, 2, 3};
    const engine::Color c{1, 0, 0, 1};
    // A row lists exactly what is reported, not what the record holds. LevelStarted is built from
    // 4, 10 and 0.5 but reports just LevelIndex=4, and AdRequested leaves out its third argument.
    // A member newly reported, renamed or moved has to be changed here as well. Records that name
    // an object are built with nullptr, so no scene is needed.
    const std::vector<Row> rows = {
        {Make<LevelStartRequested>(3), "LevelStartRequested", false, {}},
        {Make<LevelSpawned>(nullptr), "LevelSpawned", false, {}},
        {Make<LevelStarted>(4, 10, 0.5f), "LevelStarted", true, {"LevelIndex=4"}},
        {Make<LevelProgressAdded>(1, 2, 3), "LevelProgressAdded", false, {}},
        {Make<ScoreAdded>(1, 2, v), "ScoreAdded", false, {}},
        {Make<LevelFinished>(2, LevelResult::Exited, 7),
         "LevelFinished",
         true,
         {"LevelIndex=2", "LevelResult=Exited", "TotalScore=7"}},
        {Make<PauseToggled>(true), "PauseToggled", false, {}},
        {Make<ReviveUsed>(), "ReviveUsed", true, {}},
        {Make<ReviveDeclined>(), "ReviveDeclined", true, {}},
        {Make<LevelSummaryStarted>(), "LevelSummaryStarted", false, {}},
        {Make<LevelSummaryFinished>(), "LevelSummaryFinished", false, {}},
        {Make<RewardPanelRequested>(), "RewardPanelRequested", false, {}},
        {Make<LevelTransitionStarted>(), "LevelTransitionStarted", false, {}},
        {Make<LevelTransitionFinished>(), "LevelTransitionFinished", false, {}},
        {Make<BackToHomeRequested>(), "BackToHomeRequested", false, {}},
        {Make<ObjectSpawned>(nullptr), "ObjectSpawned", false, {}},
        {Make<ObjectGrabbed>(nullptr, Owner::Enemy), "ObjectGrabbed", false, {}},
        {Make<GrabbedObjectInPlace>(nullptr, Owner::Enemy), "GrabbedObjectInPlace", false, {}},
        {Make<VariableSetting>(VariableSettingPhase::Started), "VariableSetting", false, {}},
        {Make<AngleSetting>(VariableSettingPhase::Started), "AngleSetting", false, {}},
        {Make<ForceSetting>(VariableSettingPhase::Ended), "ForceSetting", false, {}},
        {Make<SettingPhase>(VariableSettingPhase::Ended), "SettingPhase", false, {}},
        {Make<ReadyToThrow>(), "ReadyToThrow", false, {}},
        {Make<ObjectThrowed>(Owner::Player, nullptr, v), "ObjectThrowed", false, {}},
        {Make<ThrowingAnimation>(ThrowingAnimationState::Ended), "ThrowingAnimation", false, {}},
        {Make<EnemyThrowsObject>(), "EnemyThrowsObject", false, {}},
        {Make<EnemyGotHit>(nullptr), "EnemyGotHit", false, {}},
        {Make<EnemyHitScreen>(v, nullptr, 1.5f, c), "EnemyHitScreen", false, {}},
        {Make<EnemyMissed>(), "EnemyMissed", false, {}},
        {Make<ScreenHit>(Owner::Enemy, v, nullptr, 1.5f, c), "ScreenHit", false, {}},
        {Make<ScreenSplat>(v, 2.0f, c), "ScreenSplat", false, {}},
        {Make<ScreenClearSplats>(), "ScreenClearSplats", false, {}},
        {Make<FaceChanged>(FaceChangedState::Start, Face::Mad, 1.0f), "FaceChanged", false, {}},
        {Make<CameraBlinkRequested>(), "CameraBlinkRequested", false, {}},
        {Make<CameraShakeRequested>(0.3f), "CameraShakeRequested", false, {}},
        {Make<ComboMultiplierChanged>(3), "ComboMultiplierChanged", true, {"ComboMultiplier=3"}},
        {Make<TapDetected>(p, false), "TapDetected", false, {}},
        {Make<HoldStartDetected>(p, true), "HoldStartDetected", false, {}},
        {Make<HoldEndDetected>(p, 0.5f, true), "HoldEndDetected", false, {}},
        {Make<SwipeStartDetected>(p, false), "SwipeStartDetected", false, {}},
        {Make<SwipeEndDetected>(SwipeDirection::Up, p, p, false), "SwipeEndDetected", false, {}},
        {Make<VibrationRequested>(VibrationType::HeavyImpact), "VibrationRequested", false, {}},
        {Make<CollectionPanelRequested>(), "CollectionPanelRequested", true, {}},
        {Make<CollectionSectionChanged>(CollectibleType::Currency), "CollectionSectionChanged", false, {}},
        {Make<CollectionElementFeatured>(nullptr), "CollectionElementFeatured", false, {}},
        {Make<SettingsPanelRequested>(), "SettingsPanelRequested", false, {}},
        {Make<DeveloperPanelRequested>(), "DeveloperPanelRequested", false, {}},
        {Make<RatingSubmitted>(4), "RatingSubmitted", true, {"Rating=4"}},
        {Make<PolicyAccepted>(), "PolicyAccepted", false, {}},
        {Make<ReferenceResolutionChanged>(), "ReferenceResolutionChanged", false, {}},
        {Make<LocalizationChanged>(), "LocalizationChanged", false, {}},
        {Make<AdRequested>(AdType::Rewarded, "Revive", true),
         "AdRequested",
         true,
         {"AdType=Rewarded", "SourceId=Revive"}},
        {Make<AdStarted>(), "AdStarted", false, {}},
        {Make<AdFinished>(AdType::Interstitial, AdResult::NotReady, "LevelTransition"),
         "AdFinished",
         true,
         {"AdType=Interstitial", "AdResult=NotReady", "SourceId=LevelTransition"}},
        {Make<AdLureShown>("Reward"), "AdLureShown", true, {"SourceId=Reward"}},
        {Make<NoAdsPurchaseRequested>(), "NoAdsPurchaseRequested", true, {}},
        {Make<NoAdsPurchaseCompleted>(), "NoAdsPurchaseCompleted", true, {}},
        {Make<NoAdsActivated>(), "NoAdsActivated", false, {}},
        {Make<IAPRestoreRequested>(), "IAPRestoreRequested", false, {}},
        {Make<EventProcessed>(Make<ReadyToThrow>()), "EventProcessed", false, {}},
        {Make<AnalyticsEventInvoked>("X", AnalyticsParameterMap{}), "AnalyticsEventInvoked", false, {}},
        {Make<AnalyticsParameterRegistered>("Currency", [] { return std::string("1"); }),
         "AnalyticsParameterRegistered",
         false,
         {}},
        {Make<DailyActivityDetected>(true, 3),
         "DailyActivityDetected",
         true,
         {"IsFirstDailySession=true", "ConsecutiveDaysCount=3"}},
        {Make<SavableChanged>(nullptr), "SavableChanged", false, {}},
        {Make<PrefsChanged>(), "PrefsChanged", false, {}},
    };
    for (const Row& row : rows) {
        // Failures in this loop all point at the same few lines; the trace adds the record's name,
        // so the failing row can be found.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.record->EventName(), row.name);
        EXPECT_EQ(row.record->IsAnalyticsEvent(), row.marked);
        Collect collect;
        // Unmarked records are visited too: they must report nothing even when asked, so the visit
        // does not depend on the caller checking the mark first.
        row.record->VisitAnalyticsParameters(collect);
        EXPECT_EQ(collect.out, row.parameters);
    }
}

// Checks values that the table cannot show, because it sees just the name and the reported
// members.
TEST(EventCatalogueTest, FieldsDerivedValuesAndConstructorOrder) {
    LevelStarted started(0, 5, 0.25f);
    // Level indices count from zero and the displayed number is one higher: index 0 shows as 1,
    // and index 8 as 9 below.
    EXPECT_EQ(started.DisplayIndex(), 1);
    EXPECT_EQ(started.RequiredProgress, 5);
    EXPECT_EQ(LevelFinished(8, LevelResult::Completed, 0).DisplayIndex(), 9);

    engine::Scene scene;
    engine::SceneObject& ball = scene.CreateObject("Ball");
    GrabbedObjectInPlace inPlace(&ball, Owner::Enemy);  // object first, then owner
    EXPECT_EQ(inPlace.Owner, Owner::Enemy);
    EXPECT_EQ(inPlace.GrabbedObject.Get(), &ball);

    // An infinite showing time must pass through the constructor unchanged; any clamping or
    // conversion to a whole number would break this.
    FaceChanged face(FaceChangedState::Start, Face::Neutral, INFINITY);
    EXPECT_TRUE(std::isinf(face.ShowingTime));
    EXPECT_EQ(face.State, FaceChangedState::Start);
}

// A record outlives the objects it names; a destroyed object reads as none.
TEST(EventCatalogueTest, SceneObjectFieldsAreWeak) {
    auto scene = std::make_unique<engine::Scene>();
    engine::SceneObject& ball = scene->CreateObject("Ball");
    // The record raised here is a temporary, so the checks below go through Last(), which keeps
    // the delivered record alive after this statement.
    ObjectThrowed(Owner::Player, &ball, {0, 1, 2}).Invoke();
    ASSERT_TRUE(ObjectThrowed::Last()->ThrowedObject);
    // Destroying the object empties the reference inside the stored record without touching the
    // record itself: ForceVector, held by value, still reads 0, 1, 2.
    scene->DestroyImmediate(ball);
    EXPECT_FALSE(ObjectThrowed::Last()->ThrowedObject);
    EXPECT_EQ(ObjectThrowed::Last()->ForceVector, (engine::Vector3{0, 1, 2}));
}

// Fixes the numbers behind the members. Several checks take a high value of their enumeration,
// since inserting or removing a member before it would shift its number and fail here.
TEST(EventCatalogueTest, EnumerationValues) {
    EXPECT_EQ(static_cast<int>(Owner::Enemy), 1);
    EXPECT_EQ(static_cast<int>(LevelResult::Exited), 2);
    EXPECT_EQ(static_cast<int>(AdResult::Watched), 3);
    EXPECT_EQ(static_cast<int>(VibrationType::None), 7);
    EXPECT_EQ(static_cast<int>(SwipeDirection::Down), 3);
    EXPECT_EQ(static_cast<int>(VariableSettingPhase::Ended), 1);
    EXPECT_EQ(static_cast<int>(ThrowingAnimationState::Ended), 1);
    EXPECT_EQ(static_cast<int>(FaceChangedState::IsSet), 1);
    EXPECT_EQ(static_cast<int>(Face::VeryMad), 8);
    EXPECT_EQ(static_cast<int>(Face::DeadXX), 1);
    EXPECT_EQ(static_cast<int>(CollectibleType::Currency), 2);
    // Member names as data files and analytics spell them.
    size_t count = 0;
    // The call returns a pointer to the entries and writes their number into count. The count is
    // asserted before indexing, so a shorter table stops the test instead of being read past its
    // end.
    const engine::EnumEntry* faces = engine::detail::EnumEntriesOf<Face>(count);
    ASSERT_EQ(count, 9u);
    // Entry 5 carries the value 5, so the position in the table and the member's number agree
    // here; the spelling is part of the contract as well.
    EXPECT_EQ(faces[5].name, "Puking");
    EXPECT_EQ(faces[5].value, 5);
}
