#pragma once
// Ogg Vorbis files written for a test, and what decoding them whole gives.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "tests/support/TempDirectory.h"
#include "tools/soundgen/AudioFileWriter.h"

namespace test {

/// A tone of `frames` frames (the right channel a fifth above the left), as an Ogg Vorbis file.
inline std::filesystem::path WriteToneOgg(const std::filesystem::path& file, int channels, size_t frames) {
    soundgen::Sound sound;
    sound.channels = channels;
    sound.samples.resize(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            sound.samples[i * channels + c] = static_cast<float>(
                0.4 * std::sin(2 * std::numbers::pi * (330.0 + 165.0 * c) * i / sound.rate));
    soundgen::AudioFileWriter::WriteOgg(file, sound, 0.3f);
    return file;
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every sample of the file, decoded at once.
inline engine::AudioPcm DecodeWhole(const std::filesystem::path& file) {
    std::string error;
    auto clip = engine::AudioClip::Decode("whole", FileBytes(file), error);
    return clip ? *clip->Pcm() : engine::AudioPcm{};
}

/// The file as a streamed sound: its header and a stream that reads it while it plays.
inline std::shared_ptr<const engine::AudioPcm> StreamOf(const std::filesystem::path& file) {
    std::string error;
    auto header = engine::VorbisStream::Header(file, FileBytes(file), error);
    if (!header) return nullptr;
    header->stream = std::make_shared<engine::VorbisStream>(file, file.filename().string());
    return std::make_shared<const engine::AudioPcm>(std::move(*header));
}

}  // namespace test
