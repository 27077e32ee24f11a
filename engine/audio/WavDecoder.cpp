/*
 * Finds the format and data chunks of a RIFF WAVE file and converts its samples to signed 16-bit.
 * Decode and Header share FindData, which walks the chunks and accepts the data only once
 * Supported has passed the format. Header gives it the whole file's size with just the first
 * bytes, so the length is known without the samples. ToInt16 and FrameBytes rely on the widths and
 * channel counts that Supported lets through.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {
uint32_t U32(const uint8_t* p) {
    // Assembling the bytes by hand gives the little-endian value on any host: 44 AC 00 00 is
    // 44100. The top byte is widened to unsigned first, as shifting 128 or more by 24 would not
    // fit an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

int16_t ToInt16(const uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAVE samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            return static_cast<int16_t>((int(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(U16(p));
        case 24:
            // Skips the lowest byte and keeps the upper two, which hold the sign.
            return static_cast<int16_t>(U16(p + 1));
        default:
            break;
    }
    if (f.code == kFormatFloat) {
        float v;
        std::memcpy(&v, p, 4);
        // NaN would pass through the clamp and has no integer value to round to. Infinities become
        // silence too, not full scale.
        if (!std::isfinite(v)) v = 0;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 gives
        // 16384.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return static_cast<int16_t>(U32(p) >> 16);
}

std::string EncodingName(uint16_t code) {
    switch (code) {
        case kFormatPcm:
            return "integer PCM";
        case kFormatFloat:
            return "float PCM";
        case 2:
            return "Microsoft ADPCM";
        case 6:
            return "A-law";
        case 7:
            return "mu-law";
        case 0x11:
            return "IMA ADPCM";
        case 0x55:
            return "MP3";
        default:
            return "format code " + std::to_string(code);
    }
}

// Passing this check also means FrameBytes is at least 1, so the divisions by it are valid.
bool Supported(const Format& f, std::string& error) {
    const std::string found = EncodingName(f.code);
    if (f.code != kFormatPcm && f.code != kFormatFloat)
        error =
            "sample encoding " + found + "; supported: integer PCM (8, 16, 24, 32 bits) and 32-bit float PCM";
    else if (f.channels != 1 && f.channels != 2)
        error = std::to_string(f.channels) + " channels; supported: mono and stereo";
    else if (f.sampleRate <= 0 || f.sampleRate > 384000)
        error = "sample rate " + std::to_string(f.sampleRate) + " Hz; supported: 1 to 384000 Hz";
    else if (f.code == kFormatFloat ? f.bits != 32
                                    : (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32))
        error = found + " with " + std::to_string(f.bits) +
                " bits per sample; supported: integer PCM of 8, 16, 24 or 32 bits, float PCM of 32 bits";
    else
        return true;
    return false;
}
}  // namespace

bool WavDecoder::Recognises(std::span<const uint8_t> bytes) {
    // Bytes 4 to 7 hold the RIFF size, which is not compared.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

namespace {
// Where the samples are: the format and the data chunk's body and size (the bytes there are, when the file
// is cut off inside it). `fileSize` is the whole file's, of which `bytes` may be only the start.
struct DataChunk {
    Format format;
    size_t body = 0;
    size_t size = 0;
};

std::optional<DataChunk> FindData(std::span<const uint8_t> bytes, size_t fileSize, std::string& error) {
    if (!WavDecoder::Recognises(bytes)) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = U32(chunk + 4);
        size_t body = pos + 8;
        // A data chunk claiming 1000 bytes with its body at 44 in a 544-byte file gets 500. The
        // subtraction cannot wrap, because the loop keeps body within bytes and fileSize must be
        // no smaller than bytes.
        size_t available = std::min(size, fileSize - body);  // a cut-off data chunk keeps what is there
        // The 16 bytes must lie inside the chunk and also be in memory, as bytes may hold only the
        // file's start.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && std::min(available, bytes.size() - body) < 16) {
            error = "a format chunk of " + std::to_string(available) + " bytes; supported: 16 bytes or more";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format.code = U16(chunk + 8);
            format.channels = U16(chunk + 10);
            format.sampleRate = static_cast<int>(U32(chunk + 12));
            format.bits = U16(chunk + 22);
            // The extensible format keeps its real encoding in the first two bytes of the
            // sub-format, 24 bytes into the body, hence the 26 bytes needed.
            if (format.code == kFormatExtensible && available >= 26 && bytes.size() >= body + 26)
                format.code = U16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            if (!Supported(format, error)) return std::nullopt;
            return DataChunk{format, body, available};
        }
        // The pad byte is not part of the stored size: a chunk of 5 bytes takes up 6.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

size_t FrameBytes(const Format& f) {
    return static_cast<size_t>(f.bits / 8) * static_cast<size_t>(f.channels);
}
}  // namespace

std::optional<AudioPcm> WavDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    std::optional<DataChunk> data = FindData(bytes, bytes.size(), error);
    if (!data) return std::nullopt;
    const Format& format = data->format;
    size_t stride = static_cast<size_t>(format.bits / 8);
    // Dividing first drops an incomplete last frame: 1003 bytes of 16-bit stereo make 250 frames,
    // so 500 samples.
    size_t count = data->size / FrameBytes(format) * format.channels;
    AudioPcm pcm;
    pcm.channels = format.channels;
    pcm.sampleRate = format.sampleRate;
    pcm.samples.resize(count);
    for (size_t i = 0; i < count; ++i)
        pcm.samples[i] = ToInt16(bytes.data() + data->body + i * stride, format);
    return pcm;
}

std::optional<AudioPcm> WavDecoder::Header(std::span<const uint8_t> start, size_t fileSize,
                                           std::string& error) {
    // Taking the larger size keeps FindData's rule that fileSize covers every byte in hand.
    std::optional<DataChunk> data = FindData(start, std::max(fileSize, start.size()), error);
    if (!data) return std::nullopt;
    AudioPcm pcm;
    pcm.channels = data->format.channels;
    pcm.sampleRate = data->format.sampleRate;
    // The length comes from the chunk size alone; samples stays empty, which is how AudioClip
    // tells a header from a decoded sound.
    pcm.frames = data->size / FrameBytes(data->format);
    return pcm;
}

}  // namespace engine
