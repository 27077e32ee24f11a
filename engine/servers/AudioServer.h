#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioStream;

/// A sound as the servers play it: interleaved signed 16-bit samples held whole, or a stream that is read
/// in blocks while it plays, or (for a server that plays nothing) only its format and length. Shared,
/// immutable once made.
struct AudioPcm {
    int channels = 1;        // 1 (mono) or 2 (stereo, left first)
    int sampleRate = 44100;  // frames per second
    std::vector<int16_t> samples;
    /// The length in frames when the samples are not held (streamed, or known from the file's header).
    size_t frames = 0;
    /// Set for a sound read while it plays; `samples` is then empty.
    std::shared_ptr<const AudioStream> stream;

    size_t Frames() const {
        if (samples.empty()) return frames;
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    /// Seconds at normal pitch.
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

/// A sound source of the server; 0 is never a valid id.
using AudioSourceId = uint32_t;

/// Backend interface for sound; implementations live in engine/drivers/.
/// A source has its own voice (one clip at a time, optionally looping) and any number of one-shot
/// voices that play over it. Gain and pitch belong to the source and apply to all its voices at once,
/// including those already playing. Sources are not positioned: every sound is heard as it was made.
class AudioServer {
public:
    virtual ~AudioServer() = default;

    virtual AudioSourceId CreateSource() = 0;
    /// Stops and frees every voice of the source; unknown ids are ignored.
    virtual void DestroySource(AudioSourceId source) = 0;

    /// Linear gain, 0 (silent) to 1.
    virtual void SetGain(AudioSourceId source, float gain) = 0;
    /// Playback rate; 1 is normal, 2 an octave up. Values at or below zero are raised to a small rate.
    virtual void SetPitch(AudioSourceId source, float pitch) = 0;
    /// Whether the source's own voice starts again at its end.
    virtual void SetLooping(AudioSourceId source, bool loop) = 0;

    /// Plays `clip` on the source's own voice from its start, cutting what that voice played.
    virtual void Play(AudioSourceId source, std::shared_ptr<const AudioPcm> clip) = 0;
    /// Stops the own voice and every one-shot of the source.
    virtual void Stop(AudioSourceId source) = 0;
    /// Plays `clip` once on a new voice of the source, over whatever it is playing.
    virtual void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioPcm> clip,
                             float volumeScale) = 0;
    /// True while the source's own voice plays (one-shots do not count).
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    /// Seconds into the own voice's clip; 0 when it is stopped.
    virtual double PlaybackPosition(AudioSourceId source) const = 0;

    /// Master gain applied to every source (the listener's volume).
    virtual void SetListenerGain(float gain) = 0;

    /// Once a frame, with real seconds elapsed: reclaims finished voices and feeds streamed ones.
    virtual void Update(float unscaledDeltaSeconds) = 0;
    /// False for the silent server used without a sound device.
    virtual bool IsAudible() const = 0;
};

}  // namespace engine
