// Long sounds read from their file while they play: the blocks add up to what a whole decode gives, through
// loops, restarts and sounds shorter than a block, and a file damaged midway is reported once and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/drivers/openal/OpenALAudioServer.h"
#include "engine/servers/AudioStreamFeed.h"
#include "tests/engine/audio/StreamFixture.h"
#include "tests/engine/drivers/openal/SignalProbe.h"

namespace {

using engine::AudioStreamFeed;

/// The samples of `whole` from frame `from` on, `frames` of them, going round to the start after the end.
std::vector<int16_t> Looped(const engine::AudioPcm& whole, size_t from, size_t frames) {
    std::vector<int16_t> out;
    const size_t total = whole.Frames(), ch = static_cast<size_t>(whole.channels);
    for (size_t i = 0; i < frames; ++i) {
        const size_t f = (from + i) % total;
        out.insert(out.end(), whole.samples.begin() + f * ch, whole.samples.begin() + (f + 1) * ch);
    }
    return out;
}

/// Reads `frames` frames from the feed in blocks of `block` (fewer at its end).
std::vector<int16_t> ReadBlocks(AudioStreamFeed& feed, size_t frames, size_t block, bool loop) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(block * static_cast<size_t>(feed.Channels()));
    while (out.size() < frames * feed.Channels()) {
        size_t want = std::min(block, frames - out.size() / feed.Channels());
        size_t got = feed.Fill(buffer.data(), want, loop);
        if (got == 0) break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + got * feed.Channels());
    }
    return out;
}

TEST(Streaming, BlocksAddUpToTheWholeDecode) {
    struct Case {
        const char* name;
        int channels;
        size_t frames;  // of the sound
        size_t block;   // frames a block
        bool loop;
        size_t read;  // frames read in all
    };
    const std::vector<Case> cases = {
        {"mono", 1, 30000, 4096, false, 30000},
        {"stereo", 2, 30000, 4096, false, 30000},
        {"odd block size", 2, 30000, 997, false, 30000},
        {"looped across the end", 2, 20000, 4096, true, 50000},
        {"shorter than one block", 1, 1500, 4096, false, 1500},
        {"shorter than one block, looped", 2, 1500, 4096, true, 7000},
    };
    test::TempDirectory dir;
    for (const Case& c : cases) {
        auto file = test::WriteToneOgg(dir.Path() / (std::string(c.name) + ".ogg"), c.channels, c.frames);
        engine::AudioPcm whole = test::DecodeWhole(file);
        auto sound = test::StreamOf(file);
        ASSERT_TRUE(sound) << c.name;
        ASSERT_EQ(sound->Frames(), whole.Frames()) << c.name;
        ASSERT_EQ(sound->channels, c.channels) << c.name;
        AudioStreamFeed feed(sound);
        std::vector<int16_t> streamed = ReadBlocks(feed, c.read, c.block, c.loop);
        EXPECT_EQ(streamed, Looped(whole, 0, c.loop ? c.read : whole.Frames())) << c.name;
        EXPECT_EQ(feed.Ended(), !c.loop) << c.name;
        EXPECT_EQ(feed.TakeError(), "") << c.name;
    }
}

TEST(Streaming, TwoVoicesOfOneSoundReadIndependently) {
    test::TempDirectory dir;
    auto file = test::WriteToneOgg(dir.Path() / "ambience.ogg", 2, 40000);
    engine::AudioPcm whole = test::DecodeWhole(file);
    auto sound = test::StreamOf(file);
    AudioStreamFeed first(sound);
    std::vector<int16_t> head = ReadBlocks(first, 25000, 4096, false);
    AudioStreamFeed second(sound);  // starts while the first is midway, as an overlapped restart does
    EXPECT_EQ(ReadBlocks(second, 10000, 4096, false), Looped(whole, 0, 10000));
    EXPECT_EQ(ReadBlocks(first, 15000, 4096, false), Looped(whole, 25000, 15000));
    EXPECT_EQ(first.Position(), 40000u);
}

class StreamedPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = engine::OpenALAudioServer::OpenLoopback(kRate);
        ASSERT_TRUE(server_) << "OpenAL Soft without loopback support";
    }

    /// Renders `seconds` in slices of a game frame, feeding the streams between them, as the game does.
    std::vector<float> Play(float seconds) {
        std::vector<float> out;
        const int slices = static_cast<int>(std::ceil(seconds * 60));
        for (int i = 0; i < slices; ++i) {
            std::vector<float> part = test::RenderStereo(*server_, 1.0f / 60);
            out.insert(out.end(), part.begin(), part.end());
            server_->Update(1.0f / 60);
        }
        return out;
    }

    /// Largest difference between what was heard and `expected` (16-bit samples as floats), both stereo.
    static double Mismatch(const std::vector<float>& heard, const std::vector<int16_t>& expected,
                           size_t skip) {
        double worst = 0;
        for (size_t i = skip * 2; i < std::min(heard.size(), expected.size()); ++i)
            worst = std::max(worst, std::fabs(heard[i] - expected[i] / 32768.0));
        return worst;
    }

    static constexpr int kRate = 44100;
    std::unique_ptr<engine::OpenALAudioServer> server_;
};

TEST_F(StreamedPlaybackTest, WhatIsHeardIsTheWholeDecode) {
    struct Case {
        const char* name;
        size_t frames;
        bool loop;
        float seconds;  // heard
    };
    const std::vector<Case> cases = {
        {"played through", 30000, false, 0.8f},
        {"looped twice round", 20000, true, 1.2f},
        {"shorter than one block", 1500, false, 0.2f},
    };
    test::TempDirectory dir;
    for (const Case& c : cases) {
        auto file = test::WriteToneOgg(dir.Path() / (std::string(c.name) + ".ogg"), 2, c.frames);
        engine::AudioPcm whole = test::DecodeWhole(file);
        auto id = server_->CreateSource();
        server_->SetLooping(id, c.loop);
        server_->Play(id, test::StreamOf(file));
        std::vector<float> heard = Play(c.seconds);
        const size_t heardFrames = heard.size() / 2;
        std::vector<int16_t> expected = Looped(whole, 0, c.loop ? heardFrames : whole.Frames());
        expected.resize(heard.size(), 0);  // silence after the end
        // The first frames ramp up from silence as every OpenAL voice does when it starts.
        EXPECT_LT(Mismatch(heard, expected, 128), 2e-3) << c.name;
        EXPECT_EQ(server_->IsPlaying(id), c.loop) << c.name;
        server_->DestroySource(id);
    }
}

TEST_F(StreamedPlaybackTest, PlayingAgainStartsOverAndThePositionFollowsTheLoop) {
    test::TempDirectory dir;
    auto file = test::WriteToneOgg(dir.Path() / "music.ogg", 2, 22050);  // half a second
    engine::AudioPcm whole = test::DecodeWhole(file);
    auto sound = test::StreamOf(file);
    auto id = server_->CreateSource();
    server_->SetLooping(id, true);
    server_->Play(id, sound);
    Play(0.75f);
    EXPECT_NEAR(server_->PlaybackPosition(id), 0.25, 0.02);  // once round and a quarter second in
    server_->Play(id, sound);
    EXPECT_NEAR(server_->PlaybackPosition(id), 0.0, 0.001);
    std::vector<float> heard = Play(0.3f);
    EXPECT_LT(Mismatch(heard, Looped(whole, 0, heard.size() / 2), 128), 2e-3);
    server_->Stop(id);
    EXPECT_FALSE(server_->IsPlaying(id));
    EXPECT_EQ(server_->PlaybackPosition(id), 0.0);
}

TEST_F(StreamedPlaybackTest, AFileDamagedMidwayIsReportedOnceAndStops) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
    };
    const std::vector<Case> cases = {
        {"cut off after loading",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"a page overwritten",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(std::filesystem::file_size(f) / 2));
             const std::string junk(600, '\x55');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    test::TempDirectory dir;
    for (const Case& c : cases) {
        // Long enough that the damage, halfway, is many pages after the start.
        auto file = test::WriteToneOgg(dir.Path() / (std::string(c.name) + ".ogg"), 2, 6 * 44100);
        engine::AudioPcm whole = test::DecodeWhole(file);
        auto sound = test::StreamOf(file);
        c.damage(file);
        engine::LogCapture log;
        auto looping = server_->CreateSource();
        server_->SetLooping(looping, true);
        server_->Play(looping, sound);
        auto other = server_->CreateSource();
        server_->PlayOneShot(other, sound, 1);  // a second voice of the same file
        std::vector<float> heard = Play(4.5f);
        EXPECT_FALSE(server_->IsPlaying(looping)) << c.name << ": a damaged loop does not go round again";
        EXPECT_EQ(server_->OneShotVoices(), 0u) << c.name;
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.filename().string())) << c.name;
        // What came before the damage was heard as it is (the two voices together: twice the sound).
        std::vector<int16_t> start = Looped(whole, 0, 11025);
        for (int16_t& s : start) s = static_cast<int16_t>(std::clamp(2 * s, -32768, 32767));
        heard.resize(start.size());
        EXPECT_LT(Mismatch(heard, start, 128), 4e-3) << c.name;
        server_->DestroySource(looping);
        server_->DestroySource(other);
    }
}

}  // namespace
