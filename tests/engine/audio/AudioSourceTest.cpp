// The source component's life on the silent server, which keeps time like a device would.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/drivers/openal/OpenALAudioServer.h"
#include "engine/servers/null/NullAudioServer.h"
#include "tests/engine/drivers/openal/SignalProbe.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioSource;
using engine::NullAudioServer;

// Gives each test a world whose sounds go to a silent server that records every play, and a
// one-second tone to play on it.
class AudioSourceTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Install takes ownership and returns the server it was given as its base type. The cast
        // is valid because that object was made as a NullAudioServer right here.
        server_ = static_cast<NullAudioServer*>(
            &engine::AudioEngine::Install(App(), std::make_unique<NullAudioServer>()));
        clip_ = test::SineClip(440, 1.0f);
    }

    // Returns a source that has already woken: the batch ends with this function, so with
    // playOnAwake true the clip is playing by the time the caller gets the reference.
    AudioSource& NewSource(bool playOnAwake) {
        engine::SceneObject& object = GetScene().CreateObject("speaker");
        // Holds back the component's waking until the end of the scope. Without it the source
        // would wake inside AddComponent, before it has a clip or its play-on-awake setting.
        engine::Scene::CreationBatch batch(GetScene());
        auto* source = object.AddComponent<AudioSource>();
        source->SetClip(clip_.get());
        source->SetPlayOnAwake(playOnAwake);
        return *source;
    }

    // Not owned; used to look at what reached the server.
    NullAudioServer* server_ = nullptr;
    std::unique_ptr<engine::AudioClip> clip_;
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    AudioSource& source = NewSource(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    // One play from waking and one from being enabled again; disabling stops the sound and adds no
    // play.
    EXPECT_EQ(server_->Plays().size(), 2u);

    AudioSource& quiet = NewSource(false);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(AudioSourceTest, FieldsSetBeforeCreationReachTheServer) {
    engine::SceneObject& object = GetScene().CreateObject("speaker");
    AudioSource* source = nullptr;
    {
        engine::Scene::CreationBatch batch(GetScene());
        source = object.AddComponent<AudioSource>();
        source->SetClip(clip_.get());
        source->SetVolume(0.3f);
        source->SetPitch(1.2f);
        source->SetMute(true);
        source->SetPlayOnAwake(true);
    }
    ASSERT_EQ(server_->Plays().size(), 1u);
    const auto& play = server_->Plays()[0];
    // Mute sends a gain of 0 but keeps the volume, so unmuting brings 0.3 back to the voice that
    // is already playing.
    EXPECT_EQ(play.gain, 0.0f);
    EXPECT_FLOAT_EQ(play.pitch, 1.2f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(server_->GainOf(play.source), 0.3f);
}

// At pitch 2 the one-second clip lasts 0.5 s: it still plays at 0.45 s and is over at 0.55 s.
TEST_F(AudioSourceTest, AClipEndsAfterItsLengthAtItsPitch) {
    AudioSource& source = NewSource(false);
    source.SetPitch(2.0f);
    source.Play();
    StepSeconds(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothing) {
    AudioSource& source = NewSource(false);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(clip_.get());
    EXPECT_TRUE(server_->Plays().empty());
}

// Volume is held between 0 and 1 at both ends, and both ways of playing ignore a missing clip.
TEST_F(AudioSourceTest, VolumeIsClampedAndNoClipMeansNoPlay) {
    AudioSource& source = NewSource(false);
    source.SetVolume(3.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetClip(nullptr);
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(server_->Plays().empty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectFreesItsVoice) {
    AudioSource& source = NewSource(true);
    ASSERT_EQ(server_->SourceCount(), 1u);
    GetScene().Destroy(source.GetSceneObject());
    // The voice is counted after a step, once the destruction has been carried through.
    Step();
    EXPECT_EQ(server_->SourceCount(), 0u);
}

// Asking for a device that does not exist must still give a server, and the fallback counts as
// information, not as a warning or an error.
TEST(AudioServerFactory, WithoutADeviceTheGameRunsSilentlyWithOneInformationLine) {
    engine::LogCapture log;
    std::unique_ptr<engine::AudioServer> server = engine::CreateAudioServer("no such sound device");
    ASSERT_TRUE(server);
    EXPECT_FALSE(server->IsAudible());
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    // And it is usable: nothing fails, time goes on.
    engine::AudioSourceId id = server->CreateSource();
    // The clip is a temporary that dies with this statement, so the server must itself keep what
    // it needs of the sound. The clip lasts 0.1 s, which the 0.2 s update below passes.
    server->Play(id, test::SineClip(440, 0.1f)->Pcm());
    EXPECT_TRUE(server->IsPlaying(id));
    server->Update(0.2f);
    EXPECT_FALSE(server->IsPlaying(id));
}

// No Install is called here, yet Server() still answers, and a source reports that it plays.
TEST(AudioServerFactory, WithoutAnInstalledServerSourcesPlaySilently) {
    engine::Application app;
    auto& object = app.GetScene().CreateObject("speaker");
    auto* source = object.AddComponent<AudioSource>();
    auto clip = test::SineClip(440, 0.5f);
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(engine::AudioEngine::Server().IsAudible());
}

}  // namespace
