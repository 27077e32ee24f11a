// The feedback table: which haptics and sounds a kind of moment gives, under the player's settings,
// and in which order haptic and sound come.
#include <set>

#include "game/feedback/FeedbackEventManager.h"
#include "game/feedback/SoundController.h"
#include "game/feedback/VibrationsManager.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

using engine::HapticType;

// Plays kinds of feedback from a small hand-made table and compares the result with what the
// recording audio and haptics servers saw. A played entry has two halves: a clip played once over
// the manager's source, and a vibration request sent as an event. Because that request is an
// event, its timing depends on whether another delivery is already running. The tests share the
// table and the manager built in SetUp, and some clear the recorders between steps because records
// pile up.
class FeedbackEventManagerTest : public test::FeedbackWorld {
protected:
    void SetUp() override {
        FeedbackWorld::SetUp();
        // Made before the table, whose throw entry copies these pointers.
        throwClips = {Clip(), Clip(), Clip()};
        // Two entries for a throw: a heavy impact without clips, a light impact with three clips.
        table.feedbacks = {
            {FeedbackEventType::Throw, VibrationType::HeavyImpact, {}},
            {FeedbackEventType::Miss, VibrationType::None, {Clip()}},
            {FeedbackEventType::Throw,
             VibrationType::LightImpact,
             {throwClips[0], throwClips[1], throwClips[2]}},
            {FeedbackEventType::ClearFace, VibrationType::Success, {nullptr, Clip()}},
        };
        // The table is assigned in the setup callback, so it is in place before the manager's
        // creation hooks run.
        manager = &Spawn<FeedbackEventManager>(
            true, [&](FeedbackEventManager& m, engine::AudioSource*) { m.feedbackPlacementData = &table; });
        Spawn<VibrationsManager>(false);
    }

    /// Clips played once over the manager's source, in order.
    std::vector<const engine::AudioPcm*> OneShots() const {
        // Plays that are not one-shots, such as a source playing its own clip, are left out.
        std::vector<const engine::AudioPcm*> out;
        for (const auto& p : audio->Plays())
            if (p.oneShot) out.push_back(p.clip);
        return out;
    }

    FeedbackPlacementData table;
    std::vector<engine::AudioClip*> throwClips;
    FeedbackEventManager* manager = nullptr;
};

TEST_F(FeedbackEventManagerTest, EveryEntryOfTheKindPlaysUnderTheSettings) {
    struct Case {
        bool sound, vibrations;
        std::vector<HapticType> haptics;
        size_t sounds;
    };
    // A throw matches two entries, so two haptics are expected in table order, but only one sound:
    // the heavy impact has no clips and the light one plays a single clip of its three.
    const std::vector<Case> cases = {
        {true, true, {HapticType::HeavyImpact, HapticType::LightImpact}, 1},
        {false, true, {HapticType::HeavyImpact, HapticType::LightImpact}, 0},
        {true, false, {}, 1},
        {false, false, {}, 0},
    };
    for (const Case& c : cases) {
        SetSound(c.sound);
        SetVibrations(c.vibrations);
        // Both recorders keep adding up, so each case starts from empty ones.
        haptics->felt.clear();
        audio->ClearPlays();
        FeedbackEventManager::instance->PlayFeedback(FeedbackEventType::Throw);
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", vibrations " << c.vibrations);
        EXPECT_EQ(haptics->Types(), c.haptics);
        // An assertion rather than an expectation, since the first element is read below.
        ASSERT_EQ(OneShots().size(), c.sounds);
        if (c.sounds) {
            // The pick is random, so any of the three clips is right.
            std::set<const engine::AudioPcm*> allowed{throwClips[0]->Pcm().get(), throwClips[1]->Pcm().get(),
                                                      throwClips[2]->Pcm().get()};
            EXPECT_TRUE(allowed.count(OneShots()[0]));
        }
    }
}

TEST_F(FeedbackEventManagerTest, TheClipIsChosenUniformlyFromAllOfTheEntrysClips) {
    // With 600 plays over three clips, about 200 each are expected. The standard deviation is
    // about 11.5, so the limits of 150 and 250 lie more than four deviations away and a fair pick
    // practically never fails.
    std::map<const engine::AudioPcm*, int> chosen;
    for (int i = 0; i < 600; ++i) manager->PlayFeedback(FeedbackEventType::Throw);
    for (const engine::AudioPcm* clip : OneShots()) ++chosen[clip];
    // Checked before the loop below, where indexing the map would add a missing clip with a count
    // of zero.
    ASSERT_EQ(chosen.size(), 3u);
    for (engine::AudioClip* clip : throwClips) {
        EXPECT_GT(chosen[clip->Pcm().get()], 150);
        EXPECT_LT(chosen[clip->Pcm().get()], 250);
    }
}

TEST_F(FeedbackEventManagerTest, EntriesWithoutHapticOrUsableClipsStillDoTheirOtherHalf) {
    std::vector<VibrationType> requested;
    // The handler writes to a local vector by reference, so it has to be removed before the test
    // returns.
    auto token = EventHandler<VibrationRequested>::Bind(
        this, [&](const VibrationRequested& e) { requested.push_back(e.VibrationType); });
    VibrationRequested::AddListener(token);

    manager->PlayFeedback(FeedbackEventType::Miss);  // None: requested, nothing felt; the sound plays
    EXPECT_EQ(requested, std::vector<VibrationType>{VibrationType::None});
    EXPECT_TRUE(haptics->felt.empty());
    EXPECT_EQ(OneShots().size(), 1u);

    manager->PlayFeedback(FeedbackEventType::ClearFace);  // its first clip is missing: no sound at all
    EXPECT_EQ(haptics->Types(), std::vector<HapticType>{HapticType::Success});
    // Still the one sound of the miss: the entry's second clip is usable, yet the missing first
    // one silences the entry.
    EXPECT_EQ(OneShots().size(), 1u);

    manager->PlayFeedback(FeedbackEventType::PopUp);  // no entry: nothing
    // The two requests are those of the miss and the cleared face; a kind without an entry does
    // not even send a request.
    EXPECT_EQ(requested.size(), 2u);
    EXPECT_EQ(OneShots().size(), 1u);
    VibrationRequested::RemoveListener(token);
}

TEST_F(FeedbackEventManagerTest, AClickFeelsTheHapticFirstAnEventHandlerHearsTheSoundFirst) {
    manager->PlayFeedback(FeedbackEventType::Throw);  // as from a button: no delivery running
    ASSERT_EQ(haptics->felt.size(), 2u);
    EXPECT_EQ(haptics->felt[0].soundsBefore, 0u);
    EXPECT_EQ(haptics->felt[1].soundsBefore, 0u);  // the light impact comes before its own sound

    haptics->felt.clear();
    audio->ClearPlays();
    // Plays the feedback from inside a handler, so the vibration requests are raised while the
    // miss event is still being delivered.
    auto token = EventHandler<EnemyMissed>::Bind(
        this, [&](const EnemyMissed&) { manager->PlayFeedback(FeedbackEventType::Throw); });
    EnemyMissed::AddListener(token);
    EnemyMissed().Invoke();
    EnemyMissed::RemoveListener(token);
    ASSERT_EQ(haptics->felt.size(), 2u);
    // The one sound comes from the second throw entry, yet even the first entry's haptic counts
    // it, as both requests are delivered after the handler returns.
    EXPECT_EQ(haptics->felt[0].soundsBefore, 1u);  // both haptics wait until the handler is done
    EXPECT_EQ(haptics->felt[1].soundsBefore, 1u);
}

TEST_F(FeedbackEventManagerTest, TheLastManagerCreatedIsTheInstance) {
    EXPECT_EQ(FeedbackEventManager::instance.Get(), manager);
    FeedbackEventManager& second = Spawn<FeedbackEventManager>(true);
    EXPECT_EQ(FeedbackEventManager::instance.Get(), &second);
    // Destroying the newer manager does not hand the role back to the first one, which is still
    // alive.
    GetScene().DestroyImmediate(second.GetSceneObject());
    EXPECT_FALSE(FeedbackEventManager::instance);  // a destroyed manager counts as none
}

TEST_F(FeedbackEventManagerTest, TheThrowSoundRestartsOnEveryThrowWhateverTheSetting) {
    // One second long, so the second throw half a second later finds it still playing.
    engine::AudioClip* whoosh = Clip(1.0f);
    engine::AudioSource* throwSource = nullptr;
    Spawn<SoundController>(true, [&](SoundController& c, engine::AudioSource* s) {
        s->SetClip(whoosh);
        c._audioSource = s;
        throwSource = s;
    });
    SetSound(false);
    ObjectThrowed(Owner::Enemy, nullptr, {}).Invoke();
    StepSeconds(0.5f);
    ObjectThrowed(Owner::Player, nullptr, {}).Invoke();
    size_t own = 0;
    // Counts only the source's own plays of this clip; one-shots are excluded.
    for (const auto& p : audio->Plays()) own += !p.oneShot && p.clip == whoosh->Pcm().get();
    EXPECT_EQ(own, 2u);
    // Without a restart the position would be near 0.5 s.
    EXPECT_LT(throwSource->PlaybackTime(), 0.1f);  // started again from the top
}

}  // namespace
