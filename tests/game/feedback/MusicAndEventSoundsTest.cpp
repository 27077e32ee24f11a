// Music, ambience and event sounds: which setting mutes which, advertisements, triggers, pitch spread,
// and the ambience's overlapped restarts.
#include "engine/core/Log.h"
#include "game/feedback/AmbientSound.h"
#include "game/feedback/CollectionElementFeaturedAudio.h"
#include "game/feedback/CurrencyChangedAudio.h"
#include "game/feedback/LevelCompletedAudio.h"
#include "game/feedback/LevelSummaryStartedAudio.h"
#include "game/feedback/Music.h"
#include "game/feedback/RewardPanelRequestedAudio.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

// Spawns the sound components, changes settings or fires game events, and then reads the mute
// flags of their sources and the plays recorded by the silent audio server. Muting and playing are
// checked apart, because a muted sound is still recorded as a play, with a gain of zero. The
// muting tests go through SpawnAll, which fills the source pointers that Muted reads. The ambience
// tests advance the frame loop instead, since its restarts depend on elapsed time.
class MusicAndEventSoundsTest : public test::FeedbackWorld {
protected:
    /// A music player, an ambience and an event sound, each with the source it plays through.
    void SpawnAll() {
        Spawn<Music>(true, [&](Music&, engine::AudioSource* s) { music = s; });
        Spawn<AmbientSound>(true, [&](AmbientSound& a, engine::AudioSource* s) {
            a.audioClip = Clip(30.0f);
            ambience = s;
        });
        eventSound = &Spawn<LevelSummaryStartedAudio>(
            false, [&](LevelSummaryStartedAudio& a, engine::AudioSource*) { a.audioClips = {Clip()}; });
        // No source was asked for in Spawn, so this finds the one the component has once its
        // creation hooks have run.
        eventSource = eventSound->GetComponent<engine::AudioSource>();
    }

    // Needs SpawnAll first: the three pointers are null until then. The order is that of the
    // Muting lists.
    std::vector<bool> Muted() const { return {music->Mute(), ambience->Mute(), eventSource->Mute()}; }

    size_t OneShots() const {
        size_t n = 0;
        for (const auto& p : audio->Plays()) n += p.oneShot;
        return n;
    }

    engine::AudioSource* music = nullptr;
    engine::AudioSource* ambience = nullptr;
    engine::AudioSource* eventSource = nullptr;
    LevelSummaryStartedAudio* eventSound = nullptr;
};

using Muting = std::vector<bool>;  // music, ambience, event sound

// No frame is stepped between a change and its check, so the mute flags must follow within the
// setting's own call.
TEST_F(MusicAndEventSoundsTest, EachSettingMutesItsOwnSoundsAtOnce) {
    SpawnAll();
    EXPECT_EQ(Muted(), (Muting{false, false, false}));
    SetSound(false);
    EXPECT_EQ(Muted(), (Muting{false, true, true}));
    SetMusic(false);
    EXPECT_EQ(Muted(), (Muting{true, true, true}));
    SetSound(true);
    EXPECT_EQ(Muted(), (Muting{true, false, false}));
}

TEST_F(MusicAndEventSoundsTest, SettingsAreAppliedOnCreation) {
    SetMusic(false);
    SetSound(false);
    SpawnAll();
    EXPECT_EQ(Muted(), (Muting{true, true, true}));
}

TEST_F(MusicAndEventSoundsTest, AnAdvertisementMutesEverythingUntilItEnds) {
    // Music is off beforehand to show that the end of the advertisement goes back to the settings
    // instead of unmuting everything.
    SetMusic(false);
    SpawnAll();
    AdStarted().Invoke();
    EXPECT_EQ(Muted(), (Muting{true, true, true}));
    AdFinished(AdType::Rewarded, AdResult::Skipped, "Reward").Invoke();
    EXPECT_EQ(Muted(), (Muting{true, false, false}));
}

// Currency has nothing to do with sound, yet changing it is enough to reapply the settings before
// the advertisement has finished.
TEST_F(MusicAndEventSoundsTest, ASettingChangeDuringAnAdvertisementRestoresTheSettingsAtOnce) {
    SpawnAll();
    AdStarted().Invoke();
    // A reward paid out while the ad still shows.
    GameState::Default().Get<CurrencySavable>()->SetValue(50);
    EXPECT_EQ(Muted(), (Muting{false, false, false}));
    AdFinished(AdType::Rewarded, AdResult::Watched, "Reward").Invoke();
    EXPECT_EQ(Muted(), (Muting{false, false, false}));
}

TEST_F(MusicAndEventSoundsTest, AnAdThatNeverStartedOnlyReappliesTheSettings) {
    // With sound off, an end without a start would show up here if it simply unmuted the sources.
    SetSound(false);
    SpawnAll();
    AdFinished(AdType::Interstitial, AdResult::NotReady, "LevelTransition").Invoke();
    EXPECT_EQ(Muted(), (Muting{false, true, true}));
}

TEST_F(MusicAndEventSoundsTest, EachEventSoundPlaysOnItsTrigger) {
    struct Case {
        const char* name;
        std::function<Audio&()> spawn;
        std::function<void()> fire;
        size_t plays;
    };
    // The null pointer argument only carries the component type, from which the lambda deduces T.
    // What comes back is a factory, so nothing is spawned until its case runs.
    auto with = [this]<class T>(T*) -> std::function<Audio&()> {
        return [this]() -> Audio& {
            return Spawn<T>(false, [&](T& a, engine::AudioSource*) { a.audioClips = {Clip()}; });
        };
    };
    // The cases run in order on one game state, so values set by one are still there for the next.
    const std::vector<Case> cases = {
        {"element featured", with((CollectionElementFeaturedAudio*)nullptr),
         [] { CollectionElementFeatured(nullptr).Invoke(); }, 1},
        {"summary started", with((LevelSummaryStartedAudio*)nullptr), [] { LevelSummaryStarted().Invoke(); },
         1},
        {"reward panel", with((RewardPanelRequestedAudio*)nullptr), [] { RewardPanelRequested().Invoke(); },
         1},
        {"level completed", with((LevelCompletedAudio*)nullptr), [] { LevelProgressAdded(1, 5, 5).Invoke(); },
         1},
        {"progress short of the goal", with((LevelCompletedAudio*)nullptr),
         [] { LevelProgressAdded(1, 4, 5).Invoke(); }, 0},
        {"currency up", with((CurrencyChangedAudio*)nullptr),
         [] { GameState::Default().Get<CurrencySavable>()->SetValue(10); }, 1},
        {"currency down", with((CurrencyChangedAudio*)nullptr),
         [] {
             // Takes from the value held: the case above left 10, so this sets 5, and a drop has
             // to sound just like a rise.
             auto currency = GameState::Default().Get<CurrencySavable>();
             currency->SetValue(currency->Value() - 5);
         },
         1},
        {"another savable", with((CurrencyChangedAudio*)nullptr),
         [] { GameState::Default().Get<LevelIndexSavable>()->SetValue(3); }, 0},
    };
    for (const Case& c : cases) {
        Audio& sound = c.spawn();
        // Cleared after the spawn, so only plays caused by the trigger are counted.
        audio->ClearPlays();
        c.fire();
        EXPECT_EQ(OneShots(), c.plays) << c.name;
        // Removed at once, or it would answer later triggers too: the component from the currency
        // rise would add a second play to the currency drop.
        GetScene().DestroyImmediate(sound.GetSceneObject());
    }
}

TEST_F(MusicAndEventSoundsTest, PitchVariesWithinItsRangeAndVolumeIsApplied) {
    auto& sound =
        Spawn<LevelSummaryStartedAudio>(false, [&](LevelSummaryStartedAudio& a, engine::AudioSource*) {
            a.audioClips = {Clip(), Clip()};
            a.pitchVariation = 0.1f;
            a.volume = 0.4f;
        });
    // Both start outside the allowed range of 0.9 to 1.1, so the first play replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 300; ++i) LevelSummaryStarted().Invoke();
    for (const auto& p : audio->Plays()) {
        low = std::min(low, p.pitch);
        high = std::max(high, p.pitch);
        EXPECT_FLOAT_EQ(p.gain, 0.4f);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    // The pitches must also come near both ends, not just stay inside. If they are spread evenly,
    // each outer 0.02 is a tenth of the range, and 300 plays all missing it is next to impossible.
    EXPECT_LT(low, 0.92f);
    EXPECT_GT(high, 1.08f);
    EXPECT_EQ(OneShots(), 300u);
    (void)sound;
}

TEST_F(MusicAndEventSoundsTest, AMutedEventSoundStillPlaysUnheardAndMissingClipsPlayNothing) {
    SpawnAll();
    SetSound(false);
    LevelSummaryStarted().Invoke();
    ASSERT_EQ(OneShots(), 1u);
    // The play is recorded although the source is muted; only its gain tells that it is unheard.
    EXPECT_EQ(audio->Plays().back().gain, 0.0f);

    // A list holding only a missing clip and an empty list are both tried, and the count stays at
    // the one play from before.
    eventSound->audioClips = {nullptr};
    LevelSummaryStarted().Invoke();
    eventSound->audioClips = {};
    LevelSummaryStarted().Invoke();
    EXPECT_EQ(OneShots(), 1u);
}

// The clip lasts 30 s and the overlap is 2 s, so a new play is due every 28 s: at 0, 28 and 56.
TEST_F(MusicAndEventSoundsTest, TheAmbienceStartsAgainAtClipLengthMinusTheOverlap) {
    SpawnAll();
    Step();  // before its first frame the ambience starts
    EXPECT_EQ(OneShots(), 1u);
    // Stops just short of 28 s, where a restart would be too early.
    StepSeconds(27.9f);
    EXPECT_EQ(OneShots(), 1u);
    StepSeconds(0.2f);  // 28 s after the first play
    EXPECT_EQ(OneShots(), 2u);
    EXPECT_EQ(audio->OneShotsPlaying(audio->Plays().back().source), 2u);  // the two plays overlap
    // Now about 30.2 s in: the first play ended at 30 s and only the second still sounds.
    StepSeconds(2.1f);
    EXPECT_EQ(audio->OneShotsPlaying(audio->Plays().back().source), 1u);
    // About 56.2 s in, just past the third start at 56 s.
    StepSeconds(26.0f);
    EXPECT_EQ(OneShots(), 3u);
}

TEST_F(MusicAndEventSoundsTest, TheAmbienceEndsWhenItsClipIsRemoved) {
    AmbientSound& ambient =
        Spawn<AmbientSound>(true, [&](AmbientSound& a, engine::AudioSource*) { a.audioClip = Clip(5.0f); });
    Step();
    // Removed after the first play. With the clip in place the next play would come at 5 - 2 = 3
    // s, well within the ten seconds stepped.
    ambient.audioClip = nullptr;
    StepSeconds(10);
    EXPECT_EQ(OneShots(), 1u);
}

// 1.5 s minus the 2 s overlap is negative, which would make a restart due at once on each frame;
// the full clip length is the interval instead.
TEST_F(MusicAndEventSoundsTest, AnAmbienceNoLongerThanTheOverlapPlaysEndToEndInsteadOfEveryFrame) {
    Spawn<AmbientSound>(true, [&](AmbientSound& a, engine::AudioSource*) { a.audioClip = Clip(1.5f); });
    StepSeconds(3.05f);
    EXPECT_EQ(OneShots(), 3u);  // at 0, 1.5 and 3 s
    // One warning for three plays: it is not repeated on each restart.
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
