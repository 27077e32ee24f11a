/*
 * Tests the enemy's face in two layers: a controller that shows one of nine face objects for a
 * time, and interpreters that turn game events into requests for a face. Both meet in the
 * FaceChanged event, where the Start state carries a request and another state is the notice that
 * a face is now showing. FaceLog separates the two, so the controller is checked by its notices
 * and active objects, the interpreters by their requests and times.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/enemy/FaceController.h"
#include "game/gameplay/enemy/FaceInterpreter.h"
#include "game/gameplay/enemy/FaceStateInterpreter.h"
#include "game/gameplay/player/Throwable.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
// A showing time of infinity stays infinite however many frame times are subtracted, so such a
// face never runs out by itself.
constexpr float Forever = std::numeric_limits<float>::infinity();

struct FaceLog {
    // Recording begins with construction, so tests create the log after those events whose faces
    // they want to leave out.
    FaceLog() { subscriptions.Subscribe<FaceChanged>(this, &FaceLog::On); }
    void On(const FaceChanged& e) {
        (e.State == FaceChangedState::Start ? requests : notices).push_back(e.Face);
        // Filled together with requests, so times[i] is the showing time of requests[i]; notices
        // have no entry here.
        if (e.State == FaceChangedState::Start) times.push_back(e.ShowingTime);
    }
    std::vector<Face> requests, notices;
    std::vector<float> times;
    // Declared last and so destroyed first, before the vectors that On writes to.
    EventSubscriptions subscriptions;
};

class FaceTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& head = GetScene().CreateObject("Head");
        const char* names[] = {"_deadXX", "_disgusting", "_happyEvil", "_mad",    "_neutral",
                               "_puking", "_punched",    "_scared",    "_veryMad"};
        {
            // The inner block keeps the batch open until the controller has all nine face
            // references, and closes it before a test starts.
            engine::Scene::CreationBatch batch(GetScene());
            controller = head.AddComponent<FaceController>();
            for (const char* name : names) {
                SceneObject& face = GetScene().CreateObject(name, &head.GetTransform());
                test::SetField(*controller, name, engine::Ref<SceneObject>(face));
            }
        }
    }
    /// The one face object that is active.
    Face Shown() {
        Face shown = Face::Neutral;
        int active = 0;
        // Checks every face value from 0 to 8. With none active the count check fails and Neutral
        // is returned; with several, the highest value is returned along with the failure.
        for (int f = 0; f <= 8; ++f)
            if (controller->FaceObject(static_cast<Face>(f))->ActiveSelf()) {
                shown = static_cast<Face>(f);
                ++active;
            }
        EXPECT_EQ(active, 1);
        return shown;
    }
    void Request(Face face, float time) { FaceChanged(FaceChangedState::Start, face, time).Invoke(); }
    FaceController* controller = nullptr;
};

TEST_F(FaceTest, AFaceShowsForItsTimeThenNeutralReturnsOnTheFirstFrameWithoutTimeLeft) {
    FaceLog log;
    EXPECT_EQ(Shown(), Face::Neutral);
    // 0.105 s is a little over six frames: after six, 0.005 s is left, and the seventh takes it
    // below 0.
    Request(Face::Mad, 0.105f);
    EXPECT_EQ(Shown(), Face::Mad);
    ASSERT_EQ(log.notices.size(), 1u);
    EXPECT_EQ(log.notices[0], Face::Mad);
    // Frames of 1/60 s: the 7th frame takes the counter below 0, the 8th finds it spent and falls back.
    Step(7);
    EXPECT_EQ(Shown(), Face::Mad);
    EXPECT_EQ(log.notices.size(), 1u);
    Step(1);
    EXPECT_EQ(Shown(), Face::Neutral);
    ASSERT_EQ(log.notices.size(), 2u);
    EXPECT_EQ(log.notices[1], Face::Neutral);
}

TEST_F(FaceTest, AFaceUntilFurtherNoticeStaysAndTheLaterOfTwoRequestsWins) {
    FaceLog log;
    Request(Face::Scared, Forever);
    StepSeconds(5);
    EXPECT_EQ(Shown(), Face::Scared);
    Request(Face::Punched, 1);
    // No frame runs between the two requests. Each still gets its own notice, but only the later
    // face remains active.
    Request(Face::VeryMad, 1);
    EXPECT_EQ(Shown(), Face::VeryMad);
    EXPECT_EQ(log.notices, (std::vector<Face>{Face::Scared, Face::Punched, Face::VeryMad}));
    Request(static_cast<Face>(42), 1);
    EXPECT_EQ(Shown(), Face::Neutral) << "a value outside the faces shows the neutral one";
}

TEST_F(FaceTest, TheInterpreterUsesItsDefaultTimeForRequestsWithoutOne) {
    auto* interpreter = GetScene().CreateObject("Faces").AddComponent<FaceInterpreter>();
    test::SetField(*interpreter, "_defaultShowingTime", 0.7f);
    FaceLog log;
    // The level start and the miss carry the default of 0.7 s, while the player's grab asks for a
    // face without an end.
    LevelStarted(0, 5, 0.1f).Invoke();
    EnemyMissed().Invoke();
    ObjectGrabbed(nullptr, Owner::Player).Invoke();
    EnemyGotHit(std::make_shared<engine::Collision>()).Invoke();  // nothing struck: no face
    EXPECT_EQ(log.requests, (std::vector<Face>{Face::VeryMad, Face::Mad, Face::Scared}));
    EXPECT_EQ(log.times, (std::vector<float>{0.7f, 0.7f, Forever}));
}

TEST_F(FaceTest, TheHitCycleShowsThreeFacesNoTwoAlikeInARowThenIdles) {
    auto* states = GetScene().CreateObject("Faces").AddComponent<FaceStateInterpreter>();
    SceneObject& rock = GetScene().CreateObject("Rock");
    rock.AddComponent<Throwable>();
    // The level starts before the log exists, so the idle face it may request is not mistaken for
    // part of the hit cycle.
    LevelStarted(0, 5, 0.1f).Invoke();
    FaceLog log;
    auto collision = std::make_shared<engine::Collision>();
    collision->sceneObject = &rock;
    EnemyGotHit(collision).Invoke();
    // Three faces of 1 s each end after 3 s; the extra 0.05 s lets the fourth request arrive,
    // which is the idle one of 2 s. The size is asserted first because the checks index up to that
    // fourth entry.
    StepSeconds(3.05f);
    ASSERT_GE(log.requests.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(log.requests[i] == Face::Disgusting || log.requests[i] == Face::Punched ||
                    log.requests[i] == Face::Puking);
        EXPECT_EQ(log.times[i], 1.0f);
        if (i) {
            EXPECT_NE(log.requests[i], log.requests[i - 1]);
        }
    }
    EXPECT_EQ(log.times[3], 2.0f) << "back to the idle cycle";
    (void)states;
}

TEST_F(FaceTest, TheLevelEndShowsItsFaceAndAnExitStopsTheCycle) {
    GetScene().CreateObject("Faces").AddComponent<FaceStateInterpreter>();
    struct Case {
        LevelResult result;
        std::vector<Face> requests;
    } cases[] = {{LevelResult::Completed, {Face::DeadXX}},
                 {LevelResult::Failed, {Face::HappyEvil}},
                 {LevelResult::Exited, {}}};
    for (const Case& c : cases) {
        LevelStarted(0, 5, 0.1f).Invoke();
        FaceLog log;
        LevelFinished(0, c.result, 0).Invoke();
        // An idle face lasts 2 s, so a cycle still running would add further requests within these
        // 5 s and break the exact comparison.
        StepSeconds(5);
        EXPECT_EQ(log.requests, c.requests) << static_cast<int>(c.result);
    }
}

}  // namespace
