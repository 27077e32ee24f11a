#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/scene/Asset.h"
#include "engine/servers/AudioServer.h"

namespace engine {

/// A sound from content (WAV or Ogg Vorbis), decoded once and shared by every source that plays it.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    /// A clip made at run time (tests, generated sounds).
    AudioClip(std::string name, AudioPcm pcm);

    /// The clip of a content file ("audio/coin.wav"), decoded on first use; later calls return the same
    /// clip. Null, with one warning naming the file, when it cannot be read or decoded.
    static AudioClip* Load(const std::string& contentPath);
    /// Decodes WAV or Ogg Vorbis bytes (told apart by their header). Null with the reason in `error`.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes,
                                             std::string& error);
    /// The folder content paths are relative to ($SPLAT_CONTENT_DIR, else the build tree's content/).
    static std::filesystem::path ContentRoot();
    /// Forgets every loaded clip (tests). Clips handed out before are destroyed.
    static void UnloadAll();

    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(pcm_->Length()); }
    /// Sample frames (one value per channel each).
    size_t Samples() const { return pcm_->Frames(); }
    int Channels() const { return pcm_->channels; }
    /// Frames per second.
    int Frequency() const { return pcm_->sampleRate; }
    const std::shared_ptr<const AudioPcm>& Pcm() const { return pcm_; }

private:
    std::shared_ptr<const AudioPcm> pcm_ = std::make_shared<const AudioPcm>();
};

}  // namespace engine
