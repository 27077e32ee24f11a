// The shipped feedback table and rig, read through the content loader.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "game/feedback/FeedbackEventManager.h"
#include "game/feedback/FeedbackPlacementData.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/foundation/events/EnemyEvents.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {
// Loads the feedback table and the rig from content and checks them against what the game asks
// for. The fixture registers the engine and feedback types in SetUp, so they are known before a
// test body loads an asset. One test only inspects the table's entries; the other puts the rig in
// the scene, fires an event and reads what the recording servers of the base fixture received.
class FeedbackContentTest : public test::FeedbackWorld {
protected:
    void SetUp() override {
        FeedbackWorld::SetUp();
        engine::RegisterEngineTypes();
        RegisterFeedbackTypes();
    }
};
}  // namespace

TEST_F(FeedbackContentTest, ShippedTableServesEveryRequestedKindWithSetClips) {
    std::string whyNot;
    auto* table = engine::AssetDatabase::Load<FeedbackPlacementData>(
        "resources/Feedback/FeedbackPlacementData.json", &whyNot);
    ASSERT_NE(table, nullptr) << whyNot;

    // A set, because a kind may have several entries and one is enough to serve it.
    std::set<FeedbackEventType> served;
    for (const FeedbackEventData& entry : table->feedbacks) {
        served.insert(entry.feedbackEventType);
        ASSERT_FALSE(entry.audioClip.empty());  // every shipped entry has a sound
        for (const auto& clip : entry.audioClip)
            EXPECT_TRUE(clip) << static_cast<int>(entry.feedbackEventType);
    }
    // The kinds the game asks for; PopUp and StickyHit are available but never requested.
    const FeedbackEventType requested[] = {
        FeedbackEventType::UiButtonClicked, FeedbackEventType::RewardClaim, FeedbackEventType::GrabItem,
        FeedbackEventType::Throw,           FeedbackEventType::EnemyThrow,  FeedbackEventType::SplashHit,
        FeedbackEventType::CleanHit,        FeedbackEventType::Miss,        FeedbackEventType::PlayerGotHit,
        FeedbackEventType::ClearFace,
    };
    for (FeedbackEventType kind : requested) EXPECT_TRUE(served.count(kind)) << static_cast<int>(kind);
}

// A copy of the feedback rig in a scene plays the table: a miss is heard and felt.
TEST_F(FeedbackContentTest, FeedbackRigPlaysTheShippedTable) {
    std::string whyNot;
    auto* rig = engine::AssetDatabase::Load<engine::Template>("templates/Feedback/Feedback.json", &whyNot);
    ASSERT_NE(rig, nullptr) << whyNot;
    engine::SceneObject* copy = engine::Instantiate(*rig, GetScene());
    ASSERT_NE(copy, nullptr);
    // The event below reaches the rig only through its own manager, so the instance must be the
    // copy's component.
    ASSERT_EQ(FeedbackEventManager::instance.Get(), copy->GetComponent<FeedbackEventManager>());

    EnemyMissed().Invoke();
    auto* miss = engine::AssetDatabase::Load<engine::AudioClip>("audio/miss.wav");
    ASSERT_NE(miss, nullptr);
    ASSERT_EQ(audio->Plays().size(), 1u);
    // Compares PCM pointers, not samples: the rig's clip and the one loaded here must share the
    // same data.
    EXPECT_EQ(audio->Plays()[0].clip, miss->Pcm().get());
    // The whole list is compared, so a second haptic would fail as well.
    EXPECT_EQ(haptics->Types(), std::vector<engine::HapticType>{engine::HapticType::Warning});
}
