#include <gtest/gtest.h>

#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "game/feedback/FeedbackPlacementData.h"

// The shipped feedback table, read through the content loader.
TEST(FeedbackContentTest, ShippedTableServesEveryRequestedKindWithSetClips) {
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<FeedbackPlacementData>("FeedbackPlacementData");
    std::string whyNot;
    auto* table = engine::AssetDatabase::Load<FeedbackPlacementData>("resources/Feedback/FeedbackPlacementData.json", &whyNot);
    ASSERT_NE(table, nullptr) << whyNot;

    std::set<FeedbackEventType> served;
    for (const FeedbackEventData& entry : table->feedbacks) {
        served.insert(entry.feedbackEventType);
        ASSERT_FALSE(entry.audioClip.empty());  // every shipped entry has a sound
        for (const auto& clip : entry.audioClip) EXPECT_TRUE(clip) << static_cast<int>(entry.feedbackEventType);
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
