#pragma once
#include <filesystem>

#include "tools/soundgen/Dsp.h"

namespace soundgen {

/// Writes finished sounds to disk.
class AudioFileWriter {
public:
    /// 16-bit PCM WAVE, dithered. False when the file cannot be written.
    static bool WriteWav(const std::filesystem::path& path, const Sound& sound);
    /// Ogg Vorbis at a quality from -0.1 (smallest) to 1 (best). False when encoding or writing fails.
    static bool WriteOgg(const std::filesystem::path& path, const Sound& sound, float quality);
};

}  // namespace soundgen
