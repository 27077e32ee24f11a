/*
 * Checks how hits on enemies become level progress. LevelStarted sets the requirement and clears
 * the count, EnemyGotHit moves the count by one, and each hit publishes a LevelProgressAdded that
 * ProgressLog writes as change, total and requirement. The total stays between zero and the
 * requirement, but the published change does not shrink when the total is held at a limit.
 */
#include "game/gameplay/level/ProgressController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/physics/Collision.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/player/Throwable.h"
#include "tests/support/WorldTest.h"

namespace {

using Lines = std::vector<std::string>;

struct ProgressLog {
    Lines lines;
    EventSubscriptions subscriptions;
    ProgressLog() { subscriptions.Subscribe<LevelProgressAdded>(this, &ProgressLog::OnLevelProgressAdded); }
    void OnLevelProgressAdded(const LevelProgressAdded& e) {
        lines.push_back(engine::Format("{0} {1}/{2}", e.Progress, e.TotalProgress, e.RequiredProgress));
    }
    Lines Take() { return std::exchange(lines, {}); }
};

class ProgressControllerTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GetScene().CreateObject("Level").AddComponent<ProgressController>();
        ball = &GetScene().CreateObject("Ball");
        ball->AddComponent<Throwable>();
        sponge = &GetScene().CreateObject("Sponge");
        sponge->AddComponent<Throwable>();
        // The Cleanable is the only difference from the ball, so it alone turns a hit into a step
        // back.
        sponge->AddComponent<Cleanable>();
    }
    // Raises the event an enemy would raise, without physics. Only the hitter is filled in, and it
    // may be null.
    static void Hit(engine::SceneObject* by) {
        auto collision = std::make_shared<engine::Collision>();
        collision->sceneObject = by;
        EnemyGotHit(collision).Invoke();
    }

    engine::SceneObject* ball = nullptr;
    engine::SceneObject* sponge = nullptr;
    ProgressLog log;
};

TEST_F(ProgressControllerTest, HitsCountUpToTheRequirementAndEveryHitIsPublished) {
    LevelStarted(0, 3, 0).Invoke();
    // The fourth hit is still published with a change of 1, but the total stays at 3.
    for (int i = 0; i < 4; ++i) Hit(ball);
    EXPECT_EQ(log.Take(), (Lines{"1 1/3", "1 2/3", "1 3/3", "1 3/3"}));
}

TEST_F(ProgressControllerTest, ACleaningObjectTakesProgressBackButNeverBelowZero) {
    LevelStarted(0, 3, 0).Invoke();
    // Cleaning at zero publishes -1 with a total of 0, and the next ball hit counts from 0 to 1
    // and not from -1.
    Hit(sponge);
    Hit(ball);
    Hit(ball);
    Hit(sponge);
    EXPECT_EQ(log.Take(), (Lines{"-1 0/3", "1 1/3", "1 2/3", "-1 1/3"}));
}

TEST_F(ProgressControllerTest, ALevelStartResetsTheCountAndAClearedScreenLeavesIt) {
    LevelStarted(0, 2, 0).Invoke();
    Hit(ball);
    ScreenClearSplats().Invoke();
    Hit(ball);
    // The total goes back to 0 and, with a requirement of 0, cannot rise above it, so both hits
    // below read 0/0.
    LevelStarted(1, 0, 0).Invoke();
    Hit(ball);     // nothing required: the first hit already reaches it
    Hit(nullptr);  // a hitter destroyed before delivery is no cleaning object
    EXPECT_EQ(log.Take(), (Lines{"1 1/2", "1 2/2", "1 0/0", "1 0/0"}));
}

}  // namespace
