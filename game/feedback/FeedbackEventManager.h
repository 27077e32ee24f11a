#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/feedback/FeedbackPlacementData.h"

/// Plays the feedback table: for a kind of moment, every matching entry's haptic and one of its sounds.
class FeedbackEventManager : public engine::Component {
public:
    /// The manager to use; the last one created. Tests false once that manager is destroyed.
    static inline engine::Ref<FeedbackEventManager> instance;

    /// Every entry of the kind, in table order: requests its haptic, then (sound setting on, clips
    /// present) plays one of its clips chosen at random. Inside an event handler the haptic request
    /// waits for the current delivery, so the sound starts first.
    void PlayFeedback(FeedbackEventType kind);

    void Awake() override;

    template <class V>
    void Describe(V& v) {
        v("feedbackPlacementData", feedbackPlacementData);
    }

    engine::Ref<FeedbackPlacementData> feedbackPlacementData;

private:
    void PlaySound(const FeedbackEventData& entry);

    engine::Ref<engine::AudioSource> audioSource;
};
