// Which feedback each gameplay moment gives, and in which order when one moment leads to another.
#include <functional>
#include <map>

#include "engine/physics/Collision.h"
#include "game/feedback/FeedbackEventManager.h"
#include "game/feedback/SoundAndVibrationsFeedback.h"
#include "game/feedback/VibrationsManager.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/screen/Splash.h"
#include "game/gameplay/screen/SplatController.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

using Kind = FeedbackEventType;

// Gives every feedback kind its own clip, so a recorded play can be traced back through kindOf to
// the kind that caused it. The manager holds a pointer to the table member, which is why a test
// can still change an entry after SetUp has spawned the manager.
class SoundAndVibrationsFeedbackTest : public test::FeedbackWorld {
protected:
    void SetUp() override {
        FeedbackWorld::SetUp();
        // One entry with a clip of its own per kind, so each sound tells its kind.
        for (int k = 0; k <= static_cast<int>(Kind::EnemyThrow); ++k) {
            engine::AudioClip* clip = Clip();
            kindOf[clip->Pcm().get()] = static_cast<Kind>(k);
            // Entries are pushed in the order of the enumeration, so an entry's index equals the
            // numeric value of its kind; ScreenHitOrderTest picks entries that way.
            // VibrationType::None keeps haptics out until a test asks for them.
            table.feedbacks.push_back({static_cast<Kind>(k), VibrationType::None, {clip}});
        }
        Spawn<FeedbackEventManager>(
            true, [&](FeedbackEventManager& m, engine::AudioSource*) { m.feedbackPlacementData = &table; });
        Spawn<VibrationsManager>(false);
    }

    /// The kinds heard so far, in order.
    std::vector<Kind> Heard() const {
        // Looped or otherwise not one-shot plays are skipped. A one-shot whose clip is not in the
        // table makes at() throw, so a stray sound fails the test instead of being dropped.
        std::vector<Kind> out;
        for (const auto& p : audio->Plays())
            if (p.oneShot) out.push_back(kindOf.at(p.clip));
        return out;
    }

    /// A throwable carrying the given markers.
    engine::SceneObject& Throwable(bool cleanable, bool splash) {
        engine::SceneObject& object = GetScene().CreateObject("throwable");
        if (cleanable) object.AddComponent<Cleanable>();
        if (splash) object.AddComponent<Splash>();
        return object;
    }
    static std::shared_ptr<const engine::Collision> HitBy(engine::SceneObject* object) {
        auto collision = std::make_shared<engine::Collision>();
        collision->sceneObject = object;
        return collision;
    }
    // Position, scale and colour are fixed because the tests using this vary just the object that
    // hits the screen.
    static void HitScreen(engine::SceneObject* object) {
        EnemyHitScreen({100, 200, 0}, object, 1, engine::Color::White()).Invoke();
    }

    FeedbackPlacementData table;
    std::map<const engine::AudioPcm*, Kind> kindOf;
};

}  // namespace

// One component lives through the whole table of moments, so the rows also show that an earlier
// moment does not change what a later one gives. The rows expecting an empty list matter as much
// as the others: an enemy grab or a plain hit must stay silent.
TEST_F(SoundAndVibrationsFeedbackTest, EachMomentGivesItsKind) {
    Spawn<SoundAndVibrationsFeedback>(false);
    engine::SceneObject& plain = Throwable(false, false);
    engine::SceneObject& cleaning = Throwable(true, false);
    engine::SceneObject& splashing = Throwable(false, true);
    engine::SceneObject& both = Throwable(true, true);
    struct Case {
        const char* moment;
        std::function<void()> raise;
        std::vector<Kind> heard;
    };
    // An object with both markers gives CleanHit alone, so cleaning takes precedence over
    // splashing. A screen hit looks at the splash marker: the splashing object is heard, while the
    // cleaning one gives nothing.
    const std::vector<Case> cases = {
        {"player grab", [&] { ObjectGrabbed(&plain, Owner::Player).Invoke(); }, {Kind::GrabItem}},
        {"enemy grab", [&] { ObjectGrabbed(&plain, Owner::Enemy).Invoke(); }, {}},
        {"player throw",
         [&] {
             ObjectThrowed(Owner::Player, &plain, {0, 1, 5}).Invoke();
         },
         {Kind::Throw}},
        {"enemy throw", [&] { ObjectThrowed(Owner::Enemy, &plain, {}).Invoke(); }, {Kind::EnemyThrow}},
        {"cleaning hit", [&] { EnemyGotHit(HitBy(&cleaning)).Invoke(); }, {Kind::CleanHit}},
        {"splashing hit", [&] { EnemyGotHit(HitBy(&splashing)).Invoke(); }, {Kind::SplashHit}},
        {"cleaning and splashing hit", [&] { EnemyGotHit(HitBy(&both)).Invoke(); }, {Kind::CleanHit}},
        {"plain hit", [&] { EnemyGotHit(HitBy(&plain)).Invoke(); }, {}},
        {"hit without a record", [&] { EnemyGotHit(nullptr).Invoke(); }, {}},
        {"clear", [&] { ScreenClearSplats().Invoke(); }, {Kind::ClearFace}},
        {"miss", [&] { EnemyMissed().Invoke(); }, {Kind::Miss}},
        {"enemy hits the screen", [&] { HitScreen(&plain); }, {Kind::PlayerGotHit}},
        {"splashing screen hit",
         [&] { ScreenHit(Owner::Player, {}, &splashing, 1, {}).Invoke(); },
         {Kind::SplashHit}},
        {"plain screen hit", [&] { ScreenHit(Owner::Enemy, {}, &cleaning, 1, {}).Invoke(); }, {}},
        {"screen hit by nothing", [&] { ScreenHit(Owner::Enemy, {}, nullptr, 1, {}).Invoke(); }, {}},
    };
    for (const Case& c : cases) {
        // Without this, Heard() would still return the sounds of the previous rows and each
        // comparison after the first sound would fail.
        audio->ClearPlays();
        c.raise();
        EXPECT_EQ(Heard(), c.heard) << c.moment;
    }
}

TEST_F(SoundAndVibrationsFeedbackTest, HitObjectDestroyedBeforeTheRecordArrivesGivesNoSplash) {
    Spawn<SoundAndVibrationsFeedback>(false);
    engine::SceneObject& splashing = Throwable(false, true);
    // The reference is taken while the object lives and then passed on after its destruction. The
    // two raises cover two routes: a collision record filled from the emptied reference, and an
    // event that carries the reference itself.
    engine::Ref<engine::SceneObject> hit = &splashing;
    GetScene().DestroyImmediate(splashing);
    EnemyGotHit(HitBy(hit.Get())).Invoke();
    ScreenHit(Owner::Enemy, {}, hit, 1, {}).Invoke();
    EXPECT_EQ(Heard(), std::vector<Kind>{});
}

// The splat controller turns the enemy's screen hit into a screen hit; whichever of the two listens
// first, the hit is heard before the splash and its haptic comes first too. Each haptic request waits
// in the queue behind its own sound (when the splats listen first, also behind the screen hit's).
class ScreenHitOrderTest : public SoundAndVibrationsFeedbackTest, public testing::WithParamInterface<bool> {};

TEST_P(ScreenHitOrderTest, SplashingScreenHitIsHeardAfterThePlayerGotHit) {
    const bool feedbackFirst = GetParam();
    table.feedbacks[static_cast<size_t>(Kind::PlayerGotHit)].vibrationType = VibrationType::HeavyImpact;
    table.feedbacks[static_cast<size_t>(Kind::SplashHit)].vibrationType = VibrationType::MediumImpact;
    // Spawn order decides which component subscribes first, and so which one handles the enemy's
    // screen hit first.
    if (feedbackFirst) Spawn<SoundAndVibrationsFeedback>(false);
    Spawn<SplatController>(false);
    if (!feedbackFirst) Spawn<SoundAndVibrationsFeedback>(false);

    HitScreen(&Throwable(false, true));
    EXPECT_EQ(Heard(), (std::vector<Kind>{Kind::PlayerGotHit, Kind::SplashHit}));
    ASSERT_EQ(haptics->felt.size(), 2u);
    EXPECT_EQ(haptics->felt[0].type, engine::HapticType::HeavyImpact);
    // Feedback first: the hit sound plays and its haptic is queued before the splat controller
    // queues its screen hit, so one sound precedes the haptic. Splats first: the screen hit is
    // queued ahead of the haptic, so both sounds have played and the count is 2.
    EXPECT_EQ(haptics->felt[0].soundsBefore, feedbackFirst ? 1u : 2u);
    EXPECT_EQ(haptics->felt[1].type, engine::HapticType::MediumImpact);
    EXPECT_EQ(haptics->felt[1].soundsBefore, 2u);
}

INSTANTIATE_TEST_SUITE_P(EitherListenerFirst, ScreenHitOrderTest, testing::Bool());

TEST_F(SoundAndVibrationsFeedbackTest, WithoutAManagerMomentsPassWithOneWarning) {
    // Cleared after SetUp has spawned a manager and before the component under test appears, so
    // that component never sees one.
    FeedbackEventManager::instance = nullptr;
    Spawn<SoundAndVibrationsFeedback>(false);
    EnemyMissed().Invoke();
    ScreenClearSplats().Invoke();
    EXPECT_EQ(Heard(), std::vector<Kind>{});
    // Two moments were raised but a single warning is expected, so the second one must pass
    // silently.
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1u);
}
