// What a player really hears, rendered through OpenAL's loopback device.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/drivers/openal/SignalProbe.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioSource;

// Puts a loopback audio server under the engine. Such a device produces sound only when asked to
// render, so audio time advances by exactly what a test renders and not by the clock.
class LoopbackHearingTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto loopback = engine::OpenALAudioServer::OpenLoopback(kRate);
        ASSERT_TRUE(loopback) << "OpenAL Soft without loopback support";
        // The pointer is taken before ownership moves to the engine. It is borrowed, and the tests
        // use it to render and to count voices.
        server_ = loopback.get();
        engine::AudioEngine::Install(App(), std::move(loopback));
        // Two seconds outlast the listening in each test, even at pitch 2, where the clip is over
        // after one second.
        tone_ = test::SineClip(440, 2.0f);
        high_ = test::SineClip(660, 2.0f);
    }

    AudioSource& NewSource() {
        auto* source = GetScene().CreateObject("speaker").AddComponent<AudioSource>();
        // Keeps the source quiet until the test starts it, so the test decides when playback
        // begins.
        source->SetPlayOnAwake(false);
        return *source;
    }

    /// Renders and drops the first few milliseconds, where gain changes are still ramping.
    std::vector<float> Hear(float seconds) {
        test::RenderLeft(*server_, 0.02f);
        // Playback therefore advances 0.02 seconds more than `seconds`, which matters to tests
        // that check the playback time.
        return test::RenderLeft(*server_, seconds);
    }

    // Measures the RMS of a lone tone as the yardstick for relative levels. Nothing else may be
    // playing during the call.
    double LevelAtFullVolume() {
        AudioSource& reference = NewSource();
        reference.SetClip(tone_.get());
        reference.Play();
        double rms = test::Rms(Hear(0.2f));
        reference.Stop();
        // Lets the end of the stopped tone run out, so it does not leak into the caller's next
        // measurement.
        test::RenderLeft(*server_, 0.02f);
        return rms;
    }

    // The device and the frequency probes must share this rate, or measured frequencies would be
    // off by the ratio.
    static constexpr int kRate = 44100;
    engine::OpenALAudioServer* server_ = nullptr;
    std::unique_ptr<engine::AudioClip> tone_, high_;
};

TEST_F(LoopbackHearingTest, VolumeIsHeardAsSet) {
    double full = LevelAtFullVolume();
    // Guards the division below: against a nearly silent reference the ratios would mean nothing.
    ASSERT_GT(full, 0.1);
    for (float volume : {0.5f, 0.25f, 0.1f}) {
        AudioSource& source = NewSource();
        source.SetClip(tone_.get());
        source.SetVolume(volume);
        source.Play();
        // RMS grows linearly with gain, so volume 0.25 must give a quarter of the reference.
        EXPECT_NEAR(test::Rms(Hear(0.2f)) / full, volume, 0.01) << "volume " << volume;
        source.Stop();
        test::RenderLeft(*server_, 0.02f);
    }
}

TEST_F(LoopbackHearingTest, PitchIsHeardAsSet) {
    for (float pitch : {1.0f, 0.5f, 0.9f, 1.1f, 2.0f}) {
        AudioSource& source = NewSource();
        source.SetClip(tone_.get());
        source.SetPitch(pitch);
        source.Play();
        // The tolerance is 0.2 percent of the expected tone: pitch 0.5 must be heard at 220 Hz,
        // give or take 0.44.
        EXPECT_NEAR(test::ToneFrequency(Hear(0.5f), kRate), 440.0 * pitch, 440.0 * pitch * 0.002)
            << "pitch " << pitch;
        source.Stop();
    }
}

TEST_F(LoopbackHearingTest, PitchSetWhilePlayingChangesTheSoundUnderWay) {
    AudioSource& source = NewSource();
    source.PlayOneShot(tone_.get());
    Hear(0.1f);
    // Set while the one-shot is sounding, so the change has to reach a voice already under way:
    // 440 * 1.5 = 660 Hz.
    source.SetPitch(1.5f);
    EXPECT_NEAR(test::ToneFrequency(Hear(0.3f), kRate), 660.0, 1.5);
}

TEST_F(LoopbackHearingTest, OneShotsOverlapEachOtherAndTheOwnClip) {
    double full = LevelAtFullVolume();
    AudioSource& source = NewSource();
    source.SetClip(tone_.get());
    source.Play();
    source.PlayOneShot(high_.get());
    source.PlayOneShot(high_.get(), 0.5f);
    std::vector<float> heard = Hear(0.5f);
    // Amplitude per component, relative to a lone tone at full volume (its amplitude is full * sqrt 2).
    double unit = full * std::sqrt(2.0);
    EXPECT_NEAR(test::ToneAmplitude(heard, 440, kRate) / unit, 1.0, 0.02);
    // Both 660 Hz one-shots start with no rendering in between, so they are in phase and their
    // amplitudes add up: 1 + 0.5.
    EXPECT_NEAR(test::ToneAmplitude(heard, 660, kRate) / unit, 1.5, 0.03);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(LoopbackHearingTest, PlayRestartsTheOwnClipInsteadOfLayeringIt) {
    double full = LevelAtFullVolume();
    AudioSource& source = NewSource();
    source.SetClip(tone_.get());
    source.Play();
    Hear(0.5f);
    source.Play();
    // Read before anything more is rendered. Had the clip merely gone on, the time would be about
    // 0.52.
    EXPECT_LT(source.PlaybackTime(), 0.05f);
    // A second copy layered over the first would change the level, while a restarted one matches
    // the lone tone.
    EXPECT_NEAR(test::Rms(Hear(0.2f)) / full, 1.0, 0.01);
}

TEST_F(LoopbackHearingTest, MuteSilencesEveryVoiceWhileTimeGoesOn) {
    AudioSource& source = NewSource();
    source.SetClip(tone_.get());
    source.Play();
    source.PlayOneShot(high_.get());
    Hear(0.1f);
    source.SetMute(true);
    // Exact zero can be asked for because Hear has already dropped the fade to silence.
    EXPECT_EQ(test::Peak(Hear(0.3f)), 0.0);
    EXPECT_TRUE(source.IsPlaying());
    // 0.12 seconds were rendered before the mute and 0.32 during it, 0.44 in all, so time must
    // have run on while muted.
    EXPECT_GT(source.PlaybackTime(), 0.4f);
    source.SetMute(false);
    std::vector<float> heard = Hear(0.2f);
    // Finding both tones again shows that muting ended neither the own clip nor the one-shot.
    EXPECT_GT(test::ToneAmplitude(heard, 440, kRate), 0.1);
    EXPECT_GT(test::ToneAmplitude(heard, 660, kRate), 0.1);
}

TEST_F(LoopbackHearingTest, StopSilencesOwnClipAndOneShots) {
    AudioSource& source = NewSource();
    source.SetClip(tone_.get());
    source.Play();
    source.PlayOneShot(high_.get());
    Hear(0.1f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(test::Peak(Hear(0.2f)), 0.0);
}

TEST_F(LoopbackHearingTest, ClipEndsAfterItsLengthUnlessLooping) {
    auto shortTone = test::SineClip(440, 0.25f);
    AudioSource& once = NewSource();
    AudioSource& looping = NewSource();
    for (AudioSource* s : {&once, &looping}) s->SetClip(shortTone.get());
    looping.SetLoop(true);
    once.Play();
    looping.Play();
    // Renders directly instead of through Hear so that the times add up exactly: 0.2 seconds is
    // within the 0.25 second clip, and 0.3 is past its end.
    test::RenderLeft(*server_, 0.2f);
    EXPECT_TRUE(once.IsPlaying());
    test::RenderLeft(*server_, 0.1f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_GT(test::Rms(Hear(0.5f)), 0.1);
}

TEST_F(LoopbackHearingTest, FinishedOneShotVoicesAreReused) {
    auto blip = test::SineClip(440, 0.05f);
    AudioSource& source = NewSource();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) source.PlayOneShot(blip.get());
        // All 20 overlap, so each needs a voice. Rendering 0.1 seconds outlasts the 0.05 second
        // clips, and the repeated rounds show that the count does not build up.
        EXPECT_EQ(server_->OneShotVoices(), 20u);
        test::RenderLeft(*server_, 0.1f);
        Step();  // the frame's audio update reclaims what ended
        EXPECT_EQ(server_->OneShotVoices(), 0u);
    }
}

TEST_F(LoopbackHearingTest, ListenerVolumeScalesEverything) {
    double full = LevelAtFullVolume();
    engine::AudioListener::SetVolume(0.5f);
    double half = LevelAtFullVolume();
    // The listener volume is set through a static call and not on an object of this test, so it is
    // put back to full.
    engine::AudioListener::SetVolume(1.0f);
    EXPECT_NEAR(half / full, 0.5, 0.01);
}

TEST_F(LoopbackHearingTest, StereoClipKeepsItsChannels) {
    engine::AudioPcm pcm;
    pcm.channels = 2;
    pcm.samples.resize(44100 * 2);
    // Samples alternate left and right, and resize has zeroed them, so only the left channel gets
    // the square wave. Its peak of 8000 / 32768, about 0.24, explains the 0.2 threshold below.
    for (size_t i = 0; i < 44100; ++i) pcm.samples[2 * i] = static_cast<int16_t>(i % 100 < 50 ? 8000 : -8000);
    engine::AudioClip leftOnly("left", std::move(pcm));
    AudioSource& source = NewSource();
    source.SetClip(&leftOnly);
    source.Play();
    // Drops the starting ramp, as Hear does for a single channel.
    test::RenderStereo(*server_, 0.02f);
    std::vector<float> heard = test::RenderStereo(*server_, 0.2f);
    double left = 0, right = 0;
    for (size_t i = 0; i < heard.size(); i += 2) {
        left = std::max(left, double(std::fabs(heard[i])));
        right = std::max(right, double(std::fabs(heard[i + 1])));
    }
    EXPECT_GT(left, 0.2);
    EXPECT_LT(right, 0.001);
}

TEST_F(LoopbackHearingTest, DestroyedSourceFallsSilent) {
    AudioSource& source = NewSource();
    source.SetClip(tone_.get());
    // A looping tone does not end by itself, so silence afterwards must come from destroying the
    // source.
    source.SetLoop(true);
    source.Play();
    Hear(0.05f);
    GetScene().Destroy(source.GetSceneObject());
    Step();
    EXPECT_EQ(test::Peak(Hear(0.1f)), 0.0);
}

}  // namespace
