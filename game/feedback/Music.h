#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/feedback/SoundMute.h"

/// The background music: its object's source plays the music by its own configuration; this mutes it
/// with the music setting and while an advertisement plays.
class Music : public engine::Component {
public:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
    SoundMute mute_;
};
