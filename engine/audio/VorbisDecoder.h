#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/servers/AudioServer.h"

namespace engine {

/// Reads Ogg Vorbis files (one or two channels), decoding the whole stream at once.
class VorbisDecoder {
public:
    /// The sound, or nothing with the reason in `error`.
    static std::optional<AudioPcm> Decode(std::span<const uint8_t> bytes, std::string& error);
    /// True when the bytes start like an Ogg stream.
    static bool Recognises(std::span<const uint8_t> bytes);
    /// What the first packet of an Ogg stream says it holds, for refusals ("Opus", "FLAC", ...).
    static std::string OggCodec(std::span<const uint8_t> bytes);
};

}  // namespace engine
