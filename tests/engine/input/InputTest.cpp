// The primary pointer from mouse and touch events, per frame, with timestamps.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/servers/null/NullWindowServer.h"
#include "tests/support/ContextTest.h"

using namespace engine;

namespace {

// For pointer events the id is the mouse button, for touch events it is the finger. The default 0
// is the primary button.
WindowEvent Event(WindowEventType type, float x, float y, double t, int64_t id = 0) {
    WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.timestamp = t;
    e.id = id;
    return e;
}

using InputTest = test::ContextTest;

// Pressed and released are edges that last one frame, while held is a state that lasts until the
// release. Queued events change none of them until BeginFrame applies the queue.
TEST_F(InputTest, QueuedEventsTakeEffectAtTheNextFrameOnly) {
    Input::QueuePointerDown({10, 20}, 1.5);
    EXPECT_FALSE(Input::PointerPressed());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
    EXPECT_DOUBLE_EQ(Input::PointerTimestamp(), 1.5);
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    Input::QueuePointerUp({12, 22}, 2.0);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    // The pointer keeps the position of its release, and the mouse view of it adds z = 0.
    EXPECT_EQ(Input::MousePosition(), Vector3(12, 22, 0));
}

// A tap shorter than a frame must not get lost: both edges are reported although held is already
// false again when the frame begins. The events stay in queue order, so index 1 is the release.
TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::QueuePointerDown({5, 5}, 1.0);
    Input::QueuePointerUp({5, 5}, 1.01);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    ASSERT_EQ(Input::FrameEvents().size(), 2u);
    EXPECT_DOUBLE_EQ(Input::FrameEvents()[1].timestamp, 1.01);
}

// Finger 7 lands first and owns the pointer; finger 8 only shows up as a touch. Touches are
// indexed in order of landing, so index 0 is finger 7 and index 1 is finger 8.
TEST_F(InputTest, FirstFingerDrivesThePointerAndLaterFingersDoNot) {
    Input::Enqueue(Event(WindowEventType::TouchDown, 100, 200, 1, 7));
    Input::Enqueue(Event(WindowEventType::TouchDown, 300, 400, 1, 8));
    Input::BeginFrame();
    // The first finger also counts as mouse button 0, so code that asks for the mouse works on
    // touch.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::Enqueue(Event(WindowEventType::TouchMove, 310, 410, 2, 8));
    Input::Enqueue(Event(WindowEventType::TouchUp, 300, 400, 2, 8));
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerReleased());  // the second finger lifted
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 200));
    // Finger 7 sent no event in this frame, so its phase falls from Began to Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A lifted finger stays listed for the frame of its release and is gone after the next
    // BeginFrame, where the count drops to 1.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Input::Enqueue(Event(WindowEventType::TouchMove, 120, 220, 3, 7));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is taken from the last known position: (120, 220) - (100, 200) = (20, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 20));
    EXPECT_EQ(Input::PointerPosition(), Vector2(120, 220));
    Input::Enqueue(Event(WindowEventType::TouchUp, 120, 220, 4, 7));
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerReleased());
}

TEST_F(InputTest, OtherMouseButtonsAreNotThePrimaryPointer) {
    Input::Enqueue(Event(WindowEventType::PointerDown, 1, 1, 0, 1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::PointerPressed());
    // Asking for a button that was never pressed gives false.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, ReleaseWithoutPressIsIgnoredAndNonInputEventsAreNotQueued) {
    Input::QueuePointerUp({1, 1});
    WindowEvent resize;
    resize.type = WindowEventType::Resized;
    Input::Enqueue(resize);
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerReleased());
    // The stray release is still listed as a frame event though it causes no released edge. The
    // resize is the one that is left out, hence 1 and not 2.
    EXPECT_EQ(Input::FrameEvents().size(), 1u);
}

TEST(ScreenTest, FollowsTheWindowAndKeepsAnExplicitSafeArea) {
    engine::EngineContext context;
    NullWindowServer window;
    WindowSettings s;
    s.width = 720;
    s.height = 1280;
    window.Open(s);
    Screen::FollowWindow(window);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    window.Resize(1080, 1920);
    // Resizing reaches Screen through the polled events. As no safe area has been set yet, it
    // grows with the window to the full 1920.
    Screen::Apply(window.PollEvents());
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea().height, 1920);
    Screen::SetSafeArea({0, 100, 1080, 1700});
    // The explicit area ends at 100 + 1700 = 1800, so it still fits the new height and must be
    // kept unchanged.
    Screen::SetSize(1080, 1800);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 100, 1080, 1700}));
}

}  // namespace
