/*
 * Passes the object's own audio source to SoundMute together with the music setting's reader.
 */
#include "game/feedback/Music.h"

#include "engine/scene/SceneObject.h"

void Music::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    mute_.Follow(audioSource, &SoundMute::MusicSettingOn);
}
