// Reading sounds from content: the WAV encodings, Ogg Vorbis, bad files, and sharing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;

// Writes the low byte first, as WAVE files require, whatever the byte order of the machine. Put32
// builds on this by writing the low half first.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

/// A WAVE file around `data`, with an extra chunk before the data as real files often have.
std::vector<uint8_t> Wav(uint16_t code, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    b.reserve(64 + data.size());
    PutTag(b, "RIFF");
    // The overall RIFF size is left at 0, so these tests decode only as long as the reader goes by
    // the chunks and not by this field.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The format fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    Put32(b, 16);
    Put16(b, code);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, then bytes per frame below: 22050 Hz, stereo, 16 bits gives 88200 and 4.
    Put32(b, rate * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    PutTag(b, "LIST");
    // The size counts three bytes though four are written, because chunks are padded to an even
    // length and the padding is not counted. A reader that ignores this would look for the data
    // chunk one byte too early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Copies the floats in the machine's own byte order, so the result is valid WAVE data on
// little-endian machines.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> b(values.size() * 4);
    std::memcpy(b.data(), std::data(values), b.size());
    return b;
}

// One encoding: the format code, layout and raw data bytes to wrap in a file, and the interleaved
// 16-bit samples that must come out.
struct WavCase {
    const char* name;
    uint16_t code;
    int channels, bits;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;
};

TEST(ClipDecoding, WavEncodingsBecomeTheSameSixteenBitSamples) {
    // 8-bit samples are unsigned around 0x80, so 0x80 gives 0 and 0x00 gives -32768. Wider
    // integers keep their top 16 bits: AA 34 12 is 0x1234AA and becomes 0x1234. Floats are scaled
    // by 32767, rounded and clamped: 0.5 gives 16384 and 2.0 gives 32767.
    const std::vector<WavCase> cases = {
        {"8-bit", 1, 1, 8, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
        {"16-bit", 1, 1, 16, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
        {"24-bit", 1, 1, 24, {0xAA, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
        {"32-bit", 1, 1, 32, {0, 0, 0x34, 0x12, 0, 0, 0, 0x80}, {0x1234, -32768}},
        {"float", 3, 1, 32, FloatBytes({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}},
        {"stereo", 1, 2, 16, {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xFE, 0xFF}, {1, -1, 2, -2}},
    };
    for (const WavCase& c : cases) {
        std::string error;
        auto clip = AudioClip::Decode(c.name, Wav(c.code, c.channels, 22050, c.bits, c.data), error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->Channels(), c.channels) << c.name;
        EXPECT_EQ(clip->Frequency(), 22050) << c.name;
        EXPECT_EQ(clip->Pcm()->samples, c.expected) << c.name;
        // The length counts frames, not samples: the stereo case has 4 samples, so 2 frames.
        EXPECT_FLOAT_EQ(clip->Length(), float(c.expected.size() / c.channels) / 22050) << c.name;
    }
}

TEST(ClipDecoding, ACutOffDataChunkKeepsWhatIsThere) {
    std::vector<uint8_t> file = Wav(1, 1, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // Five of the eight data bytes remain while the header still claims eight. They make two whole
    // samples, and the odd byte is dropped.
    file.resize(file.size() - 3);  // the last sample and a half are missing
    std::string error;
    auto clip = AudioClip::Decode("cut", file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Pcm()->samples, (std::vector<int16_t>{1, 2}));
}

// The first page of an Ogg stream whose first packet starts with `magic`.
std::vector<uint8_t> OggFirstPage(const std::string& magic) {
    // The zeros are appended as characters because inside a literal they would end the string. The
    // 2 marks the first page of a stream, and the 20 zero bytes stand for position, serial number,
    // page number and checksum.
    std::string page = std::string("OggS") + '\0' + '\2' + std::string(20, '\0');
    page += '\1';                                  // one segment
    // The segment length is a single byte, and 255 would mean that the packet goes on in another
    // segment, so magic must stay short. OpusHead gives 8 + 11 = 19.
    page += static_cast<char>(magic.size() + 11);  // of this many bytes
    page += magic + std::string(11, '\0');
    return {page.begin(), page.end()};
}

TEST(ClipDecoding, BadFilesAreRefusedWithAReason) {
    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string expected;  // part of the reason: what was found and what is supported
    };
    std::vector<uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With no data bytes, the last eight are the tag and the size, so the file now ends after the
    // LIST chunk.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    std::vector<uint8_t> shortFormat = Wav(1, 1, 8000, 16, {0, 0});
    // Offset 16 is the low byte of the format chunk's size, after four fields of four bytes each.
    shortFormat[16] = 14;  // the format chunk claims 14 bytes, too few for its fields
    const std::vector<Bad> cases = {
        {"empty",
         {},
         "neither a WAVE file nor an Ogg stream; supported: WAVE (.wav) and Ogg Vorbis (.ogg, .oga)"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "neither a WAVE file"},
        {"three channels", Wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "3 channels; supported: mono and stereo"},
        {"compressed", Wav(2, 1, 8000, 4, {0, 0}), "sample encoding Microsoft ADPCM; supported: integer PCM"},
        {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "integer PCM with 12 bits per sample; supported:"},
        {"no data", noData, "no data chunk"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate 0 Hz; supported: 1 to 384000 Hz"},
        {"short format chunk", shortFormat, "a format chunk of 14 bytes; supported: 16 bytes or more"},
        {"broken ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0}, "an Ogg stream of a cut-off first page"},
        {"opus", OggFirstPage("OpusHead"), "an Ogg stream of Opus; supported: Ogg Vorbis"},
    };
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(c.name, c.bytes, error)) << c.name;
        // Looks for a part of the reason only, so text around it may change, but the named finding
        // and the supported values may not.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

// Both loads give no clip, but only the first one warns: the failure is remembered, so a sound
// asked for again and again does not flood the log.
TEST(ClipDecoding, AMissingFileWarnsOnceAndGivesNoClip) {
    engine::EngineContext context;  // no clip cached by another test
    engine::LogCapture log;
    EXPECT_FALSE(AudioClip::Load("audio/not_there.wav"));
    EXPECT_FALSE(AudioClip::Load("audio/not_there.wav"));
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio/not_there.wav"));
}

}  // namespace
