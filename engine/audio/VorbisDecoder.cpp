#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace {
// libvorbisfile reads the stream through these, from memory; it checks every page and packet it is
// given (a damaged header is an error, never a read past the bytes).
struct Cursor {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    auto* c = static_cast<Cursor*>(source);
    size_t n = size == 0 ? 0 : std::min(count, (c->bytes.size() - c->at) / size);
    std::memcpy(out, c->bytes.data() + c->at, n * size);
    c->at += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* c = static_cast<Cursor*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(c->at)
                                            : static_cast<ogg_int64_t>(c->bytes.size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(c->bytes.size())) return -1;
    c->at = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<Cursor*>(source)->at);
}
}  // namespace

// What the first packet of an Ogg stream says it holds (the page header is 27 bytes and its segment table).
std::string VorbisDecoder::OggCodec(std::span<const uint8_t> bytes) {
    if (bytes.size() < 27) return "a cut-off first page";
    const size_t start = 27 + bytes[26];
    auto starts = [&](const char* magic, size_t n) {
        return bytes.size() >= start + n && std::memcmp(bytes.data() + start, magic, n) == 0;
    };
    if (starts("\x01vorbis", 7)) return "Vorbis that cannot be decoded (damaged)";
    if (starts("OpusHead", 8)) return "Opus";
    if (starts("\x7f"
               "FLAC",
               5))
        return "FLAC";
    if (starts("Speex   ", 8)) return "Speex";
    if (starts("\x80theora", 7)) return "Theora video";
    return "an unknown codec";
}

bool VorbisDecoder::Recognises(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<AudioPcm> VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (!Recognises(bytes)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    Cursor cursor{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&cursor, &file, nullptr, 0, {&Read, &Seek, nullptr, &Tell}) != 0) {
        error = "an Ogg stream of " + OggCodec(bytes) + "; supported: Ogg Vorbis";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        ov_clear(&file);
        error = (info ? std::to_string(info->channels) : std::string("no")) +
                " channels; supported: mono and stereo";
        return std::nullopt;
    }
    AudioPcm pcm;
    pcm.channels = info->channels;
    pcm.sampleRate = static_cast<int>(info->rate);
    char block[8192];
    for (int section = 0;;) {
        long n = ov_read(&file, block, sizeof block, 0, 2, 1, &section);
        if (n == OV_HOLE) continue;  // a damaged page is skipped, as players do
        if (n <= 0) break;
        const auto* samples = reinterpret_cast<const short*>(block);
        pcm.samples.insert(pcm.samples.end(), samples, samples + n / 2);
        // A chained stream that changes its format midway is cut there.
        const vorbis_info* now = ov_info(&file, -1);
        if (!now || now->channels != pcm.channels) break;
    }
    ov_clear(&file);
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % static_cast<size_t>(pcm.channels));
    return pcm;
}

}  // namespace engine
