/*
 * Encodes a Sound as a WAV or an Ogg Vorbis file. Both writers open the output first, return false
 * if that fails, and finish by returning the stream's state, so a write that has failed shows in
 * the result. WAV is one fixed header followed by dithered samples, while Ogg feeds the samples to
 * the Vorbis encoder in chunks and writes pages as they fill.
 */
#include "tools/soundgen/AudioFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace soundgen {

namespace {
// Low byte first, as RIFF needs, whatever the byte order of the machine.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xFFFF));
    Put16(out, uint16_t(v >> 16));
}

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

bool AudioFileWriter::WriteWav(const std::filesystem::path& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // 36 counts what follows this field before the samples: 4 for WAVE, 8 + 16 for the fmt chunk
    // and 8 for the head of the data chunk.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint16_t(sound.channels));
    Put32(out, uint32_t(sound.rate));
    Put32(out, uint32_t(sound.rate * sound.channels * 2));
    Put16(out, uint16_t(sound.channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    Rng dither(7);
    for (float v : sound.samples) {
        double d = (dither.Uniform() - dither.Uniform());  // triangular, one step wide
        // Clamping after the dither keeps a full-scale sample from wrapping to the opposite sign:
        // 32767.6 becomes 32767, not -32768.
        long q = std::lround(std::clamp(v * 32767.0 + d, -32768.0, 32767.0));
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return bool(out);
}

bool AudioFileWriter::WriteOgg(const std::filesystem::path& path, const Sound& sound, float quality) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "splat soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5D1A7);  // any fixed serial keeps the output repeatable
    ogg_page page;
    ogg_packet packet;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // The three headers must come first, in this order, and are flushed so that audio starts on a
    // new page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

    // Takes out every block the encoder has ready. Only full pages are written here; the remainder
    // waits in the stream for the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) WritePage(out, page);
            }
        }
    };
    const size_t chunk = 4096;
    size_t frames = sound.Frames();
    for (size_t start = 0; start < frames; start += chunk) {
        size_t n = std::min(chunk, frames - start);
        // The encoder wants one array per channel, so the interleaved samples are split here.
        // 10000 frames go in as 4096, 4096 and 1808.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < sound.channels; ++c)
                buffer[c][i] = sound.samples[(start + i) * sound.channels + c];
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // end of stream: the last page carries the exact length
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

    // Torn down in reverse order of setup: block refers to dsp and dsp to info, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bool(out);
}

}  // namespace soundgen
