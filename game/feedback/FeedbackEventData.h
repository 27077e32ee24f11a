/*
 * Defines one row of the feedback table and the moments a row can be matched by. Describe hands
 * the fields to a visitor by name, and the list at the end pairs each moment with its text.
 */
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventEnums.h"

/// One entry of the feedback table: for a kind of moment, the haptic to request and the clips to
/// choose a sound from.
struct FeedbackEventData {
    // The values are written out, so a new moment can be added without shifting the others; it
    // also needs a line in the name list below.
    enum class FeedbackEventType : int32_t {
        UiButtonClicked = 0,
        RewardClaim = 1,
        PopUp = 2,
        GrabItem = 3,
        Throw = 4,
        SplashHit = 5,
        StickyHit = 6,
        CleanHit = 7,
        Miss = 8,
        PlayerGotHit = 9,
        ClearFace = 10,
        EnemyThrow = 11,
    };

    // An entry left at its defaults answers UiButtonClicked, with no haptic and no sound.
    FeedbackEventType feedbackEventType = FeedbackEventType::UiButtonClicked;
    ::VibrationType vibrationType = ::VibrationType::None;  // None requests no haptic
    // An unset first reference silences the entry too, even when later ones are set.
    std::vector<engine::Ref<engine::AudioClip>> audioClip;  // empty: the entry has no sound

    template <class V>
    void Describe(V& v) {
        v("feedbackEventType", feedbackEventType);
        v("vibrationType", vibrationType);
        v("audioClip", audioClip);
    }
};

using FeedbackEventType = FeedbackEventData::FeedbackEventType;

// This follows the alias above because the pairs use its short name.
SPLAT_ENUM_NAMES(FeedbackEventData::FeedbackEventType,
                 {{"UiButtonClicked", FeedbackEventType::UiButtonClicked},
                  {"RewardClaim", FeedbackEventType::RewardClaim},
                  {"PopUp", FeedbackEventType::PopUp},
                  {"GrabItem", FeedbackEventType::GrabItem},
                  {"Throw", FeedbackEventType::Throw},
                  {"SplashHit", FeedbackEventType::SplashHit},
                  {"StickyHit", FeedbackEventType::StickyHit},
                  {"CleanHit", FeedbackEventType::CleanHit},
                  {"Miss", FeedbackEventType::Miss},
                  {"PlayerGotHit", FeedbackEventType::PlayerGotHit},
                  {"ClearFace", FeedbackEventType::ClearFace},
                  {"EnemyThrow", FeedbackEventType::EnemyThrow}});
