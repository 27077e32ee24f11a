/*
 * Holds a source's playback settings and passes them to a voice on an audio server. Voice creates
 * that voice on first need and sends it the settings made so far; until then the setters only
 * store their values. Release gives the voice back, after which id_ is 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (server_) server_->SetPitch(id_, pitch_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (server_) server_->SetLooping(id_, loop_);
}

void AudioSource::ApplyGain() {
    // Muting sends a gain of zero and leaves volume_ alone, so unmuting brings the old level back.
    if (server_) server_->SetGain(id_, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
    if (clip_ && IsActiveAndEnabled()) Voice().Play(id_, clip_->Pcm());
}

void AudioSource::Stop() {
    if (server_) server_->Stop(id_);
}

bool AudioSource::IsPlaying() const {
    return server_ && server_->IsPlaying(id_);
}

float AudioSource::PlaybackTime() const {
    return server_ ? static_cast<float>(server_->PlaybackPosition(id_)) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip && IsActiveAndEnabled()) Voice().PlayOneShot(id_, clip->Pcm(), volumeScale);
}

AudioServer& AudioSource::Voice() {
    if (!server_) {
        server_ = &AudioEngine::Server();
        id_ = server_->CreateSource();
        // Describe hands volume_ to its visitor directly, past the clamp in SetVolume.
        volume_ = std::clamp(volume_, 0.0f, 1.0f);
        ApplyGain();
        server_->SetPitch(id_, pitch_);
        server_->SetLooping(id_, loop_);
    }
    return *server_;
}

void AudioSource::Awake() {
    Voice();
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    // Both OnDestroy and the destructor come here; the zeroed id makes the second call do nothing.
    if (server_ && id_ != 0) server_->DestroySource(id_);
    id_ = 0;  // server_ stays set, so nothing makes a new voice for a destroyed source
}

}  // namespace engine
