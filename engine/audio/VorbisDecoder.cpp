#include "engine/audio/VorbisDecoder.h"

#include <cstdlib>
#include <cstring>

// libstb ships the decoder compiled; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

bool VorbisDecoder::Recognises(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<AudioPcm> VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (!Recognises(bytes)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        error = "damaged or unsupported Vorbis stream";
        return std::nullopt;
    }
    if (channels != 1 && channels != 2) {
        std::free(samples);
        error = "only mono and stereo are supported";
        return std::nullopt;
    }
    AudioPcm pcm;
    pcm.channels = channels;
    pcm.sampleRate = rate;
    pcm.samples.assign(samples, samples + static_cast<size_t>(frames) * channels);
    std::free(samples);
    return pcm;
}

}  // namespace engine
