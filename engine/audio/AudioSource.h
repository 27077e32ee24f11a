#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/servers/AudioServer.h"

namespace engine {

/// Plays sound on its object: its own clip (optionally looping) and one-shots over it. Volume, pitch and
/// mute apply to everything the source plays, including sounds already under way.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    template <class V>
    void Describe(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("pitch", pitch_);
        v("mute", mute_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
    }

    AudioClip* Clip() const { return clip_.Get(); }
    /// Takes effect at the next Play.
    void SetClip(AudioClip* clip) { clip_ = clip; }
    float Volume() const { return volume_; }
    /// 0..1 (clamped).
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Mute() const { return mute_; }
    /// A muted source goes on playing, unheard.
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the source's own clip from its start (restarting it when it is playing). A disabled source
    /// or one on an inactive object plays nothing.
    void Play();
    /// Stops the own clip and every one-shot.
    void Stop();
    /// True while the own clip plays.
    bool IsPlaying() const;
    /// Seconds into the own clip.
    float PlaybackTime() const;
    /// Plays `clip` once over whatever the source is playing, at `volumeScale` times its volume.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyGain();
    /// The server voice, made on first need (a play may come before Awake inside a creation batch).
    AudioServer& Voice();
    void Release();

    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;  // plays the clip each time the source is enabled

    AudioServer* server_ = nullptr;  // the server the voice lives on, set on creation
    AudioSourceId id_ = 0;
};

}  // namespace engine
