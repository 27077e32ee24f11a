// What a content author reads when a picture is refused: the file, what was found in it, what is
// supported. Broken files are made from a good PNG the engine writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Texture2D;
using Bytes = std::vector<unsigned char>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, which the size check in SetUp then catches.
Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test starts from a sound 4 by 4 PNG of a single colour, kept in good_ as bytes, and damages
// copies of it.
class PictureRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Texture2D picture(4, 4, engine::Color32(10, 20, 30, 255));
        ASSERT_TRUE(picture.EncodeToPNG((folder_.Path() / "good.png").string()));
        good_ = ReadAll(folder_.Path() / "good.png");
        // 8 bytes of signature plus 25 of header chunk (length 4, type 4, fields 13, checksum 4)
        // make 33. The tests index bytes up to 25 and cut 20 off the end, so a shorter file must
        // stop them here.
        ASSERT_GT(good_.size(), 33u);  // signature and header chunk at least
    }
    // Returns a copy with one byte replaced and leaves good_ intact. The index is not checked, so
    // it must be below good_.size(). The chunk's checksum is not recomputed, yet the refusals
    // expected below name the changed field.
    Bytes With(size_t at, unsigned char value) const {
        Bytes b = good_;
        b[at] = value;
        return b;
    }

    test::TempDirectory folder_;
    Bytes good_;
};

TEST_F(PictureRefusalTest, EachRefusalSaysWhatWasFoundAndWhatIsSupported) {
    const std::string supported = "; supported: PNG and JPEG (baseline or progressive)";
    struct Case {
        const char* what;
        Bytes bytes;
        std::string expected;
    };
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // Cutting 20 bytes removes the 12-byte end chunk and the last 8 bytes of the chunk before it,
    // which then claims more than is left. Byte 12 is the first letter of the header chunk's type,
    // after 8 bytes of signature and 4 of length.
    const std::vector<Case> cases = {
        {"empty", {}, "an empty file" + supported},
        {"a GIF (the decoder reads them; content may not hold them)", gif,
         "neither PNG nor JPEG (the file starts 47 49 46 38)" + supported},
        {"cut off", Bytes(good_.begin(), good_.end() - 20), "a cut-off PNG: a chunk claims"},
        // Header fields: byte 24 is the bit depth, byte 25 the colour type.
        {"bit depth 3", With(24, 3),
         "a PNG of an unknown bit depth (decoder: 1/2/4/8/16-bit only)" + supported},
        {"colour type 5", With(25, 5), "a PNG of an unknown colour type (decoder: bad ctype)" + supported},
        {"no header first", With(12, 'X'), "a PNG whose first chunk is not its header (IHDR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(Texture2D::Decode(c.bytes, why), nullptr);
        // A substring match, so the entries without the "supported" ending leave the rest of the
        // message open.
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    }
}

TEST_F(PictureRefusalTest, ALoadedFileIsNamedInItsRefusal) {
    const std::string file = (folder_.Path() / "cut.png").string();
    // 30 bytes stop inside the header chunk, which ends at 33: its fields are complete but its
    // checksum is not. The temporary stream closes at the end of this statement, so the file is on
    // disk before LoadPNG reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(good_.data()), 30);
    engine::LogCapture log;
    EXPECT_EQ(Texture2D::LoadPNG(file), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Texture2D] " + file + ": a cut-off PNG"))
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    std::string none;
    EXPECT_NE(Texture2D::Decode(good_, none), nullptr) << none;  // the same bytes whole decode
}

TEST_F(PictureRefusalTest, APictureDecodedWhenFirstUsedReadsAsTheWholeDecode) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool loads;   // LoadPNG hands out a texture (the header is sound)
        bool pixels;  // its pixels are the picture's; else transparent, with an error at first use
        size_t errorsAtLoad;
    };
    // The damage goes into a copy, because good_ is used again in the cases below.
    Bytes damagedData = good_;
    const auto idat =
        std::search(damagedData.begin(), damagedData.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    // Checked first, as the two writes below go through this iterator.
    ASSERT_NE(idat, damagedData.end());
    idat[4] = 0xFF;  // the compressed data's header
    idat[5] = 0xFF;
    const std::vector<Case> cases = {
        {"a good picture", good_, true, true, 0},
        {"damaged image data behind a good header", damagedData, true, false, 0},
        {"a cut-off file", Bytes(good_.begin(), good_.end() - 20), false, false, 1},
    };
    // From here LoadPNG may put off decoding the pixels, so damaged image data shows up only when
    // they are read.
    Texture2D::DecodeWhenFirstUsed(true);
    for (const Case& c : cases) {
        const auto file = folder_.Path() / "later.png";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        engine::LogCapture log;
        auto texture = Texture2D::LoadPNG(file.string());
        // Counted before any pixel is read: a cut-off file is reported at load, damaged image data
        // not yet.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errorsAtLoad) << c.what;
        ASSERT_EQ(texture != nullptr, c.loads) << c.what;
        // Only the cut-off case ends here; the assertion above has already confirmed that null was
        // expected.
        if (!texture) continue;
        EXPECT_EQ(texture->Width(), 4) << c.what;
        EXPECT_EQ(texture->Height(), 4) << c.what;
        const engine::Color32 want =
            c.pixels ? engine::Color32(10, 20, 30, 255) : engine::Color32(0, 0, 0, 0);
        for (const engine::Color32& p : texture->GetPixels32())
            EXPECT_TRUE(p.r == want.r && p.g == want.g && p.b == want.b && p.a == want.a) << c.what;
        EXPECT_EQ(texture->GetPixels32().size(), 16u) << c.what;
        // GetPixels32 has been called twice by now, so a count of 1 shows that the second read did
        // not report the damage again.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.pixels ? 0u : 1u)
            << c.what << ": reported once, at first use";
        if (!c.pixels) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "later.png")) << c.what;
        }
    }
    // The switch is static and would otherwise carry over into later tests in this process.
    Texture2D::DecodeWhenFirstUsed(false);
}

}  // namespace
