#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/servers/AudioServer.h"

namespace engine {

/// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, one or two channels.
class WavDecoder {
public:
    /// The sound, or nothing with the reason in `error`.
    static std::optional<AudioPcm> Decode(std::span<const uint8_t> bytes, std::string& error);
    /// The format and length, without the samples, from the start of a file of `fileSize` bytes (the
    /// chunks before the samples must be in `start`). Nothing with the reason in `error`.
    static std::optional<AudioPcm> Header(std::span<const uint8_t> start, size_t fileSize,
                                          std::string& error);
    /// True when the bytes start like a WAVE file.
    static bool Recognises(std::span<const uint8_t> bytes);
};

}  // namespace engine
