// Content names sounds by the suffixes exporters and sound themes use: `.oga` is Ogg audio too.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

class AudioSuffixTest : public ContentTest {};

TEST_F(AudioSuffixTest, OgaLoadsAsOggAudio) {
    std::filesystem::create_directories(folder_ / "audio");
    std::filesystem::copy_file(previous_ / "audio" / "ambience_loop.ogg", folder_ / "audio" / "Wind.oga");
    std::string whyNot;
    auto* clip = engine::AssetDatabase::Load<engine::AudioClip>("audio/Wind.oga", &whyNot);
    ASSERT_NE(clip, nullptr) << whyNot;
    EXPECT_GT(clip->Length(), 1.0f);  // decoded, not an empty clip
}

}  // namespace
}  // namespace contenttest
