/*
 * Ties each feedback class to the string content names it by. The six event sounds also pass
 * Audio, their base class, as a second template argument. A new event sound needs a line of its
 * own here before content can name it.
 */
#include "game/feedback/FeedbackTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/feedback/AmbientSound.h"
#include "game/feedback/CollectibleUnlockedAudio.h"
#include "game/feedback/CollectionElementFeaturedAudio.h"
#include "game/feedback/CurrencyChangedAudio.h"
#include "game/feedback/FeedbackEventManager.h"
#include "game/feedback/LevelCompletedAudio.h"
#include "game/feedback/LevelSummaryStartedAudio.h"
#include "game/feedback/Music.h"
#include "game/feedback/RewardPanelRequestedAudio.h"
#include "game/feedback/SFX.h"
#include "game/feedback/SoundAndVibrationsFeedback.h"
#include "game/feedback/SoundController.h"
#include "game/feedback/VibrationsManager.h"

void RegisterFeedbackTypes() {
    using engine::TypeRegistry;
    // The table is an asset rather than a component; its header comes in through
    // FeedbackEventManager.h.
    TypeRegistry::Register<FeedbackPlacementData>("FeedbackPlacementData");
    TypeRegistry::Register<FeedbackEventManager>("FeedbackEventManager");
    TypeRegistry::Register<VibrationsManager>("VibrationsManager");
    TypeRegistry::Register<SoundAndVibrationsFeedback>("SoundAndVibrationsFeedback");
    TypeRegistry::Register<SoundController>("SoundController");
    TypeRegistry::Register<SFX>("SFX");
    // Registered ahead of the classes that give it as their base. Its constructor is protected, so
    // it serves as a base and is not created by itself.
    TypeRegistry::Register<Audio>("Audio");
    TypeRegistry::Register<CollectibleUnlockedAudio, Audio>("CollectibleUnlockedAudio");
    TypeRegistry::Register<CollectionElementFeaturedAudio, Audio>("CollectionElementFeaturedAudio");
    TypeRegistry::Register<CurrencyChangedAudio, Audio>("CurrencyChangedAudio");
    TypeRegistry::Register<LevelCompletedAudio, Audio>("LevelCompletedAudio");
    TypeRegistry::Register<LevelSummaryStartedAudio, Audio>("LevelSummaryStartedAudio");
    TypeRegistry::Register<RewardPanelRequestedAudio, Audio>("RewardPanelRequestedAudio");
    TypeRegistry::Register<Music>("Music");
    // Derives straight from engine::Component and not from Audio, so no base is given.
    TypeRegistry::Register<AmbientSound>("AmbientSound");
}
