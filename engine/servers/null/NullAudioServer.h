#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/servers/AudioServer.h"

namespace engine {

/// The silent server: used without a sound device and in headless runs. It keeps time as a real
/// device would (voices end after their clip's length at their pitch), and records every play so tests
/// can assert on what would have been heard.
class NullAudioServer : public AudioServer {
public:
    /// One play request, as the source stood at that moment.
    struct PlayRecord {
        AudioSourceId source = 0;
        const AudioPcm* clip = nullptr;
        bool oneShot = false;
        float gain = 1;  // the source's gain (0 when muted)
        float pitch = 1;
        float volumeScale = 1;  // one-shots only
    };

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void SetGain(AudioSourceId source, float gain) override;
    void SetPitch(AudioSourceId source, float pitch) override;
    void SetLooping(AudioSourceId source, bool loop) override;
    void Play(AudioSourceId source, std::shared_ptr<const AudioPcm> clip) override;
    void Stop(AudioSourceId source) override;
    void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioPcm> clip, float volumeScale) override;
    bool IsPlaying(AudioSourceId source) const override;
    double PlaybackPosition(AudioSourceId source) const override;
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    void Update(float unscaledDeltaSeconds) override;
    bool IsAudible() const override { return false; }

    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    /// The source's current gain and pitch (for tests); 0 for unknown ids.
    float GainOf(AudioSourceId source) const;
    float PitchOf(AudioSourceId source) const;
    /// One-shot voices of the source still sounding.
    size_t OneShotsPlaying(AudioSourceId source) const;
    size_t SourceCount() const { return sources_.size(); }
    float ListenerGain() const { return listenerGain_; }

private:
    struct Voice {
        std::shared_ptr<const AudioPcm> clip;
        double position = 0;  // seconds into the clip
    };
    struct Source {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        std::optional<Voice> own;
        std::vector<Voice> oneShots;
    };

    Source* Find(AudioSourceId id);
    const Source* Find(AudioSourceId id) const;
    /// Moves a voice on; false once it has ended.
    static bool Advance(Voice& voice, double seconds, bool loop);

    std::unordered_map<AudioSourceId, Source> sources_;
    std::vector<PlayRecord> plays_;
    AudioSourceId nextId_ = 1;
    float listenerGain_ = 1;
};

}  // namespace engine
