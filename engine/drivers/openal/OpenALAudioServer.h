#pragma once
#include <memory>
#include <string>

#include "engine/servers/AudioServer.h"

namespace engine {

/// The audio server for this platform: OpenAL on the default device when one opens, otherwise the
/// silent server, with one information line on the log. Never fails.
std::unique_ptr<AudioServer> CreateAudioServer();
/// Same, for a named output device (an unknown name gives the silent server).
std::unique_ptr<AudioServer> CreateAudioServer(const std::string& deviceName);

/// Sound through OpenAL Soft. Each engine source is one OpenAL source for its own voice plus pooled
/// OpenAL sources for its one-shots; clips are uploaded once per decoded sound and freed when the last
/// holder lets go of it. Streamed sounds are queued a few blocks ahead on each voice that plays them,
/// refilled by Update.
class OpenALAudioServer : public AudioServer {
public:
    /// Opens `deviceName` (empty: the default device). Null when no device opens.
    static std::unique_ptr<OpenALAudioServer> OpenDevice(const std::string& deviceName);
    /// A device that renders into memory on request (RenderStereo), at `sampleRate` frames per second.
    /// Null when the OpenAL build lacks loopback support.
    static std::unique_ptr<OpenALAudioServer> OpenLoopback(int sampleRate = 44100);
    ~OpenALAudioServer() override;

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
    void SetListenerGain(float gain) override;
    void Update(float unscaledDeltaSeconds) override;
    bool IsAudible() const override { return true; }

    /// Loopback devices only: mixes `frames` frames of interleaved stereo floats into `out`
    /// (2 * frames values). Does nothing on a real device.
    void RenderStereo(float* out, int frames);
    bool IsLoopback() const;
    /// The device's output rate in frames per second.
    int SampleRate() const;
    /// OpenAL sources in use by one-shots of all sources (finished ones are reclaimed by Update).
    size_t OneShotVoices() const;

    struct Impl;

private:
    explicit OpenALAudioServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
