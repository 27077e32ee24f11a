#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/ClipLoader.h"
#include "engine/scene/Asset.h"
#include "engine/servers/AudioServer.h"

namespace engine {

/// A sound from content, shared by every source that plays it. Ogg Vorbis files (music, ambience) are
/// streamed from disk while they play; WAVE files (short effects) are decoded whole once, on the loader
/// thread. With a server that plays nothing only the file's header is read.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    /// A clip made at run time (tests, generated sounds).
    AudioClip(std::string name, AudioPcm pcm);

    /// The clip of a content file ("audio/coin.wav"), made on first use from the file's header; later
    /// calls return the same clip. Null, with one warning naming the file, when it cannot be read or is
    /// not a sound we play.
    static AudioClip* Load(const std::string& contentPath);
    /// Decodes WAV or Ogg Vorbis bytes (told apart by their header) whole. Null with the reason in `error`.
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
    /// True when the clip is read from its file while it plays.
    bool Streams() const { return pcm_->stream != nullptr; }
    /// The sound as the installed server plays it: the stream of a streamed clip, the decoded samples of
    /// another (waiting for the loader thread if it has not finished), or the header alone on a server
    /// that plays nothing.
    const std::shared_ptr<const AudioPcm>& Pcm() const;
    /// Every sample of the clip, decoded whole on first call (checks and tools; playing never needs it).
    const AudioPcm& Decoded() const;

private:
    /// The header of `file`, with the decode started when the installed server will play it.
    static std::unique_ptr<AudioClip> Open(const std::filesystem::path& file, const std::string& contentPath,
                                           std::string& error);
    bool HoldsOnlyTheHeader() const;

    mutable std::shared_ptr<const AudioPcm> pcm_ = std::make_shared<const AudioPcm>();
    mutable ClipLoader::Result pending_;               // the whole decode, while the loader thread has it
    mutable std::shared_ptr<const AudioPcm> decoded_;  // Decoded() of a clip that plays from elsewhere
    mutable bool decodeFailed_ = false;                // warned once; the clip plays silently
    std::filesystem::path file_;                       // empty for clips made at run time
};

}  // namespace engine
