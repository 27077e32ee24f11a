/*
 * Feeds queued pointer input to TouchInputManager frame by frame and compares the gesture events
 * it raises, written as text lines, with the expected ones. The log subscribes to all five gesture
 * events, so a comparison checks their order and the absence of extras as well as their contents.
 * A press opens a tap, a hold and a possible swipe together. The swipe ends once on crossing a
 * distance threshold, and the hold ends on release.
 */
#include "game/input/TouchInputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector2;

/// Writes every gesture event as one line, in delivery order.
struct GestureLog {
    std::vector<std::string> lines;
    EventSubscriptions subscriptions;

    GestureLog() {
        subscriptions.Subscribe<TapDetected>(this, &GestureLog::OnTap);
        subscriptions.Subscribe<HoldStartDetected>(this, &GestureLog::OnHoldStart);
        subscriptions.Subscribe<HoldEndDetected>(this, &GestureLog::OnHoldEnd);
        subscriptions.Subscribe<SwipeStartDetected>(this, &GestureLog::OnSwipeStart);
        subscriptions.Subscribe<SwipeEndDetected>(this, &GestureLog::OnSwipeEnd);
    }
    static std::string P(Vector2 p) { return engine::Format("({0},{1})", p.x, p.y); }
    static std::string UI(bool over) { return over ? " UI" : ""; }
    void OnTap(const TapDetected& e) { lines.push_back("Tap " + P(e.Position) + UI(e.IsOverUI)); }
    void OnHoldStart(const HoldStartDetected& e) {
        lines.push_back("HoldStart " + P(e.Position) + UI(e.IsOverUI));
    }
    void OnHoldEnd(const HoldEndDetected& e) {
        lines.push_back("HoldEnd " + P(e.Position) + engine::Format(" {0:F3}", e.Duration));
    }
    // The line carries no UI mark, unlike those for taps, hold starts and swipe ends.
    void OnSwipeStart(const SwipeStartDetected& e) { lines.push_back("SwipeStart " + P(e.Position)); }
    void OnSwipeEnd(const SwipeEndDetected& e) {
        // The direction's numeric value indexes this table, so the order here must match the order
        // of the SwipeDirection enumerators.
        static const char* names[] = {"Left", "Right", "Up", "Down"};
        lines.push_back(std::string("SwipeEnd ") + names[static_cast<int>(e.Direction)] + " " +
                        P(e.StartPosition) + " " + P(e.EndPosition) + UI(e.IsOverUI));
    }
    // Hands over the lines and leaves the log empty, so the next check sees only what happened
    // since this call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class TouchInputManagerTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A width of 1080 puts the swipe threshold at 108 pixels, which the distances in the tests
        // rely on.
        engine::Screen::SetSize(1080, 1920);
        GetScene().CreateObject("Touch").AddComponent<TouchInputManager>();
    }
    // Each helper queues one pointer event and runs one frame, so counting helper calls after a
    // press gives the hold duration in frames.
    void Down(Vector2 p) {
        engine::Input::QueuePointerDown(p);
        Step();
    }
    void Move(Vector2 p) {
        engine::Input::QueuePointerMove(p);
        Step();
    }
    void Up(Vector2 p) {
        engine::Input::QueuePointerUp(p);
        Step();
    }

    GestureLog log;
};

TEST_F(TouchInputManagerTest, APressRaisesTapHoldAndSwipeStartAndTheReleaseEndsTheHold) {
    Step();
    Down({100, 200});
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"Tap (100,200)", "HoldStart (100,200)", "SwipeStart (100,200)"}));
    Step(2);
    EXPECT_TRUE(log.Take().empty());
    Up({104, 203});
    // Two frames after the press plus the release frame, 1/60 s each.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"HoldEnd (104,203) 0.050"}));
}

TEST_F(TouchInputManagerTest, ASwipeEndsBeyondATenthOfTheScreenWidthWhileStillHeld) {
    Down({500, 500});
    log.Take();
    Move({608, 500});  // exactly a tenth of 1080 pixels: not yet
    EXPECT_TRUE(log.Take().empty());
    // One pixel further makes 109, which is beyond 108, so the swipe ends while the pointer is
    // still down.
    Move({609, 500});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"SwipeEnd Right (500,500) (609,500)"}));
    Move({900, 500});  // nothing more until the next press
    Up({900, 500});
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"HoldEnd (900,500) 0.067"}));  // four frames after the press
}

// The first swipe stops at 50 pixels and is dropped on release. The second must measure from its
// own press at (100,100), and its 200 pixels end it at once.
TEST_F(TouchInputManagerTest, AReleaseBeforeTheThresholdEndsTheSwipeSilently) {
    Down({500, 500});
    Move({550, 500});
    Up({550, 500});
    log.Take();
    Down({100, 100});
    Move({300, 100});
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"Tap (100,100)", "HoldStart (100,100)", "SwipeStart (100,100)",
                                        "SwipeEnd Right (100,100) (300,100)"}));
}

TEST_F(TouchInputManagerTest, AFastSwipeCrossingTheThresholdOnItsReleaseFrameStillEnds) {
    Down({500, 500});
    log.Take();
    // Both events are queued before a single step, so the manager sees the movement and the
    // release in the same frame. The swipe must still be judged then, after the hold has ended,
    // and the 0.017 is that one frame.
    engine::Input::QueuePointerMove({500, 300});
    engine::Input::QueuePointerUp({500, 300});
    Step();
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"HoldEnd (500,300) 0.017", "SwipeEnd Down (500,500) (500,300)"}));
}

TEST_F(TouchInputManagerTest, GesturesSayWhetherUILiesUnderThePointerAndStillHappen) {
    engine::SceneObject& canvas = GetScene().CreateObjectWith<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& button =
        GetScene().CreateObjectWith<engine::RectTransform>("Button", &canvas.GetTransform());
    auto& rect = static_cast<engine::RectTransform&>(button.GetTransform());
    // Anchors and pivot at the lower left corner make the button cover 0 to 200 by 0 to 100
    // pixels, so (50,50) is on it and (500,50) is not.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({0, 0});
    button.AddComponent<engine::Image>();
    GetScene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    Step();

    Down({50, 50});
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"Tap (50,50) UI", "HoldStart (50,50) UI", "SwipeStart (50,50)"}));
    Move({500, 50});  // from the button onto the scene
    // The pointer has left the button by now, so the UI mark comes from where the swipe started.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"SwipeEnd Right (50,50) (500,50) UI"}));
    Up({500, 50});
    Down({700, 700});
    // Index 0 holds the HoldEnd from the release just before, so the new tap is the second line.
    EXPECT_EQ(log.Take()[1], "Tap (700,700)");
}

// Horizontal wins only if its size is strictly larger, so (200,200) goes Up. A vertical result is
// Up only for positive y, which is why a zero delta gives Down.
TEST(TouchInputManager, SwipeDirectionFollowsTheLargerComponentAndTiesAreVertical) {
    struct Case {
        Vector2 delta;
        SwipeDirection expected;
    };
    const std::vector<Case> cases = {
        {{200, 200}, SwipeDirection::Up},    {{200, -150}, SwipeDirection::Right},
        {{-200, 150}, SwipeDirection::Left}, {{-200, -200}, SwipeDirection::Down},
        {{10, -120}, SwipeDirection::Down},  {{0, 0}, SwipeDirection::Down},
    };
    const Vector2 start{300, 400};
    for (const Case& c : cases)
        EXPECT_EQ(TouchInputManager::CalculateSwipeDirection(start, start + c.delta), c.expected)
            << c.delta.x << "," << c.delta.y;
}

}  // namespace
