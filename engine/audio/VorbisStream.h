#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/servers/AudioServer.h"
#include "engine/servers/AudioStream.h"

namespace engine {

/// An Ogg Vorbis file read from disk in blocks while it plays: each reader opens the file anew, so
/// nothing of the sound is held in memory beyond the decoder's own state.
class VorbisStream : public AudioStream {
public:
    /// `name` is what warnings call it (the content path).
    VorbisStream(std::filesystem::path file, std::string name);

    /// The format and length of the file (one or two channels), without decoding it; `start` is the file's
    /// first bytes, for a refusal that names the codec. Nothing with the reason in `error`.
    static std::optional<AudioPcm> Header(const std::filesystem::path& file, std::span<const uint8_t> start,
                                          std::string& error);

    std::unique_ptr<AudioStreamReader> Open(std::string& error) const override;
    const std::string& Name() const override { return name_; }

private:
    std::filesystem::path file_;
    std::string name_;
};

}  // namespace engine
