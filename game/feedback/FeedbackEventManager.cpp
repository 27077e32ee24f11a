/*
 * Walks the table in order and, for each entry of the kind, raises a haptic request before trying
 * its sound. The sound setting is checked per entry in PlaySound, so haptics are still requested
 * with sound off.
 */
#include "game/feedback/FeedbackEventManager.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void FeedbackEventManager::Awake() {
    instance = this;
    audioSource = GetComponent<engine::AudioSource>();
}

void FeedbackEventManager::PlayFeedback(FeedbackEventType kind) {
    if (!feedbackPlacementData) return;
    // By index: a haptic request delivered at once runs handlers before the loop goes on.
    for (size_t i = 0; feedbackPlacementData && i < feedbackPlacementData->feedbacks.size(); ++i) {
        if (feedbackPlacementData->feedbacks[i].feedbackEventType != kind) continue;
        // The request is raised for VibrationType::None as well, so handlers get that value too.
        VibrationRequested(feedbackPlacementData->feedbacks[i].vibrationType).Invoke();
        // Handlers may have replaced or shortened the table by now, so the entry is checked and
        // looked up again.
        if (feedbackPlacementData && i < feedbackPlacementData->feedbacks.size())
            PlaySound(feedbackPlacementData->feedbacks[i]);
    }
}

void FeedbackEventManager::PlaySound(const FeedbackEventData& entry) {
    if (!GameSettings::Default().Get<AudioSettingSavable>()->Value()) return;
    // A present but empty clip list counts as no clips.
    if (entry.audioClip.empty() || !entry.audioClip[0] || !audioSource) return;
    int index = engine::Random::Range(0, static_cast<int>(entry.audioClip.size()));
    audioSource->PlayOneShot(entry.audioClip[static_cast<size_t>(index)].Get());
}
