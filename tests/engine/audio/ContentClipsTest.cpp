// The generated sounds in content/audio: every file decodes, sits at a sensible level without clipping,
// and the loops join without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;

// Turns a share of full scale into decibels, 1.0 being 0 dB. The floor keeps silence at -180 dB
// instead of minus infinity.
double Db(double linear) {
    return 20 * std::log10(std::max(linear, 1e-9));
}

// The range counts samples, not frames, and is cut at the end of the data; an empty range gives 0.
// Widening to int before abs lets -32768 count as 32768, a peak of exactly 1.0.
double PeakOf(const engine::AudioPcm& pcm, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < pcm.samples.size(); ++i)
        peak = std::max(peak, std::abs(int(pcm.samples[i])));
    return peak / 32768.0;
}

TEST(ContentClips, EveryClipDecodesAtAGoodLevel) {
    std::filesystem::path folder = AudioClip::ContentRoot() / "audio";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string path = "audio/" + entry.path().filename().string();
        AudioClip* clip = AudioClip::Load(path);
        ASSERT_TRUE(clip) << path;
        ++clips;
        const engine::AudioPcm& pcm = clip->Decoded();
        double peak = PeakOf(pcm, 0, pcm.samples.size());
        // The two limits let the largest sample lie between about 8231 and 30935 of 32768.
        EXPECT_GT(Db(peak), -12.0) << path << " is too quiet";
        EXPECT_LT(Db(peak), -0.5) << path << " leaves no headroom";
        size_t atFullScale = std::count_if(pcm.samples.begin(), pcm.samples.end(),
                                           [](int16_t s) { return std::abs(s) >= 32700; });
        EXPECT_EQ(atFullScale, 0u) << path << " clips";
        EXPECT_GT(clip->Length(), 0.03f) << path;
        EXPECT_LT(clip->Length(), 40.0f) << path;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(clips, 0);
}

// Compares what the header alone says with the fully decoded sound, so a wrong length or layout
// from the quick path shows up.
TEST(ContentClips, WithoutASoundDeviceOnlyTheHeaderIsReadAndItsLengthIsTheDecodedOne) {
    // The empty samples expected below depend on a server that can't be heard, so the test stops
    // here if one is audible.
    ASSERT_FALSE(engine::AudioEngine::Server().IsAudible());
    for (const auto& entry : std::filesystem::directory_iterator(AudioClip::ContentRoot() / "audio")) {
        std::string path = "audio/" + entry.path().filename().string();
        AudioClip* clip = AudioClip::Load(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_TRUE(clip->Pcm()->samples.empty()) << path << " was decoded for a server that plays nothing";
        EXPECT_EQ(clip->Streams(), entry.path().extension() == ".ogg") << path;
        const engine::AudioPcm& whole = clip->Decoded();
        // Samples() counts frames, one for all channels together, not single values.
        EXPECT_EQ(clip->Samples(), whole.Frames()) << path;
        EXPECT_EQ(clip->Channels(), whole.channels) << path;
        EXPECT_EQ(clip->Frequency(), whole.sampleRate) << path;
    }
}

TEST(ContentClips, ClipsAreDecodedOnceAndShared) {
    AudioClip* first = AudioClip::Load("audio/ui_click.wav");
    ASSERT_TRUE(first);
    // Compares addresses: a second load must return the same clip, not an equal copy.
    EXPECT_EQ(AudioClip::Load("audio/ui_click.wav"), first);
    EXPECT_EQ(first->ContentPath(), "audio/ui_click.wav");
    EXPECT_EQ(first->Name(), "ui_click");
}

TEST(ContentClips, TheMusicLoopsWithoutASeam) {
    AudioClip* music = AudioClip::Load("audio/music_loop.ogg");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_GE(music->Length(), 30.0f);
    const auto& s = music->Decoded().samples;
    // The step from the last frame to the first is no bigger than the music's usual sample-to-sample steps.
    std::vector<int> steps;
    // The samples alternate left and right, so i - 2 is the same channel one frame earlier. The
    // stride of 2 * 97 is even, which keeps i on the left channel while only one frame in 97 is
    // looked at.
    for (size_t i = 2; i < s.size(); i += 2 * 97) steps.push_back(std::abs(s[i] - s[i - 2]));
    std::sort(steps.begin(), steps.end());
    // Both values are from the left channel: the first frame and the last one, which starts two
    // samples before the end.
    int seam = std::abs(s[0] - s[s.size() - 2]);
    // The step that 95 percent of the sampled steps do not exceed; of 1000 sorted steps it is
    // number 950. A single loud jump in the music therefore can't loosen the limit.
    EXPECT_LE(seam, steps[steps.size() * 95 / 100]);
}

TEST(ContentClips, TheAmbienceFadesAtBothEndsForItsOverlappedRestart) {
    AudioClip* ambience = AudioClip::Load("audio/ambience_loop.ogg");
    ASSERT_TRUE(ambience);
    EXPECT_GT(ambience->Length(), 10.0f);
    const engine::AudioPcm& pcm = ambience->Decoded();
    // The number of samples in 0.05 s. It is cut to whole frames before the channels are
    // multiplied in, so the range begins and ends on a frame.
    size_t edge = static_cast<size_t>(0.05 * pcm.sampleRate) * pcm.channels;
    size_t middle = pcm.samples.size() / 2;
    // Measures one second from the middle (20 times 0.05 s), which fits because the clip is longer
    // than ten seconds. Each edge must stay below a tenth of this peak, which is 20 dB quieter.
    double body = PeakOf(pcm, middle, middle + 20 * edge);
    EXPECT_LT(PeakOf(pcm, 0, edge), body * 0.1);
    EXPECT_LT(PeakOf(pcm, pcm.samples.size() - edge, pcm.samples.size()), body * 0.1);
}

}  // namespace
