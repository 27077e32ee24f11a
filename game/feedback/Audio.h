#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/feedback/SoundMute.h"
#include "game/foundation/events/EventSubscriptions.h"

/// A short event sound: a random clip at a slightly random pitch, on a source of its own, muted with
/// the sound setting and while an advertisement plays. Derived classes call Awake first and subscribe to
/// their trigger through `subscriptions`, which ends with the component.
class Audio : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Describe(V& v) {
        v("audioClips", audioClips);
        v("volume", volume);
        v("pitchVariation", pitchVariation);
    }

    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    float volume = 1;          // 0..1, every play
    float pitchVariation = 0;  // largest deviation of the pitch from 1

protected:
    Audio() = default;  // only its derived classes exist

    /// Plays clip `index` once over whatever is playing; a negative index picks one at random.
    void Play(int index);

    engine::Ref<engine::AudioSource> audioSource;
    EventSubscriptions subscriptions;

private:
    SoundMute mute_;
};
