/*
 * Feeds pointer events to UI elements at known positions and checks which element is hit, which
 * control responds and what its listeners hear. The first two fixtures call the event system
 * directly, so a press, drag or release takes effect without running a frame; the slider fixture
 * adds a ready-made track to the same helpers. The last two tests install rendering and UI on null
 * servers and run whole frames, so one covers the way from queued input to a click and both cover
 * what is drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/servers/null/NullRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

class Events : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = &MakeCanvas();
        events_ = GetScene().CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    // The button goes on the same object as its image, which is what the pointer hits. `clicks`
    // may be null when a test does not count; otherwise the listener keeps the pointer, so the
    // counter must stay alive while the button can be clicked.
    Button& MakeButton(const std::string& name, Transform& parent, float x, float y, float w, float h,
                       int* clicks) {
        Image& image = MakeImage(name, parent, x, y, w, h);
        auto* button = image.GetSceneObject().AddComponent<Button>();
        if (clicks) button->OnClick().AddListener([clicks] { ++*clicks; });
        return *button;
    }

    // The three flags are: went down in this call, is held, went up in this call. A move is sent
    // as held, so it acts as a drag if a press came before it.
    void Press(Vector2 p) { events_->ProcessPointer({true, true, false, p}); }
    void Move(Vector2 p) { events_->ProcessPointer({false, true, false, p}); }
    void Release(Vector2 p) { events_->ProcessPointer({false, false, true, p}); }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Keeps the order of the raycast, topmost first, so a test can compare stacking as a list of
    // names.
    std::vector<std::string> NamesUnder(Vector2 p) {
        std::vector<std::string> names;
        for (Graphic* g : EventSystem::RaycastAll(p)) names.push_back(g->GetSceneObject().Name());
        return names;
    }

    Canvas* canvas_ = nullptr;
    EventSystem* events_ = nullptr;
};

TEST_F(Events, RaycastListsElementsTopmostFirstAcrossSiblingsAndCanvases) {
    // `front` covers `back` because it is the later sibling. Between canvases the second argument
    // of MakeCanvas decides: 5 lies above the fixture's canvas and -5 below it, although both are
    // made later.
    MakeImage("back", *canvas_->Rect(), 0, 0, 200, 200);
    MakeImage("front", *canvas_->Rect(), 50, 50, 200, 200);
    Canvas& overlay = MakeCanvas("Overlay", 5);
    Canvas& under = MakeCanvas("Under", -5);
    MakeImage("popup", *overlay.Rect(), 90, 90, 20, 20);
    MakeImage("world", *under.Rect(), 0, 0, 400, 300);
    EXPECT_EQ(NamesUnder({100, 100}), (std::vector<std::string>{"popup", "front", "back", "world"}));
    EXPECT_EQ(NamesUnder({10, 10}), (std::vector<std::string>{"back", "world"}));
    // `back` ends at 200 and `popup` at 110, so only `front`, which reaches 250, and `world` are
    // left here.
    EXPECT_EQ(NamesUnder({240, 240}), (std::vector<std::string>{"front", "world"}));
}

TEST_F(Events, WhatDoesNotCatchThePointerIsNotUI) {
    // The first three share one spot and each is switched off in a different way. If any of them
    // still caught the pointer, the check at (50, 50) would fail.
    MakeImage("hidden", *canvas_->Rect(), 0, 0, 100, 100).GetSceneObject().SetActive(false);
    MakeImage("decoration", *canvas_->Rect(), 0, 0, 100, 100).SetRaycastTarget(false);
    MakeImage("off", *canvas_->Rect(), 0, 0, 100, 100).SetEnabled(false);
    MakeImage("invisible", *canvas_->Rect(), 200, 0, 100, 100).SetColor(Color::Clear());
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI({250, 50}));  // a transparent image still catches the pointer
    EXPECT_FALSE(EventSystem::IsPointerOverUI({350, 50}));
}

TEST_F(Events, GroupsThatDoNotBlockLetThePointerThroughAndNestedGroupsCombine) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("back", *canvas_->Rect(), 0, 0, 200, 200, &backClicks);
    RectTransform& panel = MakeBox("panel", *canvas_->Rect(), 0, 0, 400, 300);
    auto* outer = panel.GetSceneObject().AddComponent<CanvasGroup>();
    RectTransform& inner = MakeBox("inner", panel, 0, 0, 400, 300);
    auto* innerGroup = inner.GetSceneObject().AddComponent<CanvasGroup>();
    MakeButton("front", inner, 0, 0, 200, 200, &frontClicks);

    // Both buttons cover this point. With default group settings the upper one takes the click
    // alone.
    Tap({100, 100});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    outer->SetBlocksRaycasts(false);  // the inner group cannot switch it back on
    EXPECT_EQ(NamesUnder({100, 100}), (std::vector<std::string>{"back"}));
    Tap({100, 100});
    EXPECT_EQ(backClicks, 1);

    // This cuts the inner group off from `outer`, which still lets the pointer through. The inner
    // group's own setting blocks, so `front` is hit again.
    innerGroup->SetIgnoreParentGroups(true);
    Tap({100, 100});
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(Events, ADisabledControlOnTopSwallowsThePressWithoutResponding) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("back", *canvas_->Rect(), 0, 0, 200, 200, &backClicks);
    Button& front = MakeButton("front", *canvas_->Rect(), 0, 0, 200, 200, &frontClicks);
    front.SetInteractable(false);
    // A disabled button is still hit, so the press ends there and does not fall through to the
    // button behind it.
    Tap({100, 100});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);

    // The button's own flag is on again, and now only the group disables it. Both have to allow
    // interaction before a click counts.
    front.SetInteractable(true);
    auto* group = front.GetSceneObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(front.IsInteractable());

    group->SetInteractable(true);
    Tap({100, 100});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(Events, AClickNeedsPressAndReleaseOverTheSameControl) {
    int a = 0, b = 0;
    MakeButton("a", *canvas_->Rect(), 0, 0, 100, 100, &a);
    MakeButton("b", *canvas_->Rect(), 200, 0, 100, 100, &b);

    // Checking the sum shows that neither the pressed control nor the one under the release was
    // clicked.
    Press({50, 50});
    Release({250, 50});
    EXPECT_EQ(a + b, 0);

    Press({250, 50});
    Release({350, 250});  // released over nothing
    EXPECT_EQ(a + b, 0);

    Press({50, 50});
    // Leaving the control during the press does not cancel the click; what counts is where the
    // pointer is released.
    Move({250, 50});
    Move({60, 60});
    Release({60, 60});  // wandered off and came back
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    events_->ProcessPointer({true, false, true, {250, 50}});  // down and up inside one frame
    EXPECT_EQ(b, 1);
}

TEST_F(Events, APressOnALabelInsideAButtonClicksTheButton) {
    int clicks = 0;
    Button& button = MakeButton("button", *canvas_->Rect(), 0, 0, 200, 100, &clicks);
    // The label is a child of the button and has no click handling of its own. It is the topmost
    // hit, and the click passes up to its parent.
    MakeImage("label", button.GetTransform(), 20, 20, 100, 50);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(NamesUnder({50, 50}).front(), "label");
}

TEST_F(Events, ColourTintFollowsPressAndInteractability) {
    Button& button = MakeButton("button", *canvas_->Rect(), 0, 0, 100, 100, nullptr);
    Graphic& g = *button.TargetGraphic();
    ColorBlock colors;
    colors.normalColor = Color::White();
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(1, 1, 1, 0.25f);
    button.SetColors(colors);
    EXPECT_EQ(g.Tint(), Color::White());
    Press({50, 50});
    EXPECT_EQ(g.Tint(), colors.pressedColor);
    // The release is far outside the button, yet it must end the pressed state, or the button
    // would keep its pressed colour.
    Release({500, 500});
    EXPECT_EQ(g.Tint(), Color::White());
    button.SetInteractable(false);
    EXPECT_EQ(g.Tint(), colors.disabledColor);
    // A press on a disabled button must not replace the disabled colour.
    Press({50, 50});
    EXPECT_EQ(g.Tint(), colors.disabledColor);
    Release({50, 50});
    // A group switching interactability off shows on the next frame's update.
    button.SetInteractable(true);
    button.GetSceneObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    // The button's own SetInteractable changed the tint at once above, but a change in a group is
    // only picked up when the button updates, so a frame has to run.
    Step();
    EXPECT_EQ(g.Tint(), colors.disabledColor);
}

TEST_F(Events, ToggleFlipsOnClickAndCanBeSetWithoutNotifying) {
    Image& box = MakeImage("toggle", *canvas_->Rect(), 0, 0, 50, 50);
    auto* toggle = box.GetSceneObject().AddComponent<Toggle>();
    // The check mark covers the spot that is tapped, so while it is visible the tap reaches the
    // toggle through its child.
    Image& check = MakeImage("check", box.GetTransform(), 10, 10, 30, 30);
    toggle->SetCheckGraphic(&check);
    std::vector<bool> heard;
    toggle->OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });

    ASSERT_TRUE(toggle->IsOn());
    Tap({25, 25});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check.Enabled());
    // The check mark follows the value even when listeners are not told.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.Enabled());
    toggle->SetIsOn(true);  // no change, no notification
    Tap({25, 25});
    // Only the two taps are heard, and both switch the toggle off: the silent set in between had
    // turned it on again.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->IsOn());
}

class SliderTest : public Events {
protected:
    void SetUp() override {
        Events::SetUp();
        // Track from x = 100 to 300; fill area and handle area both span it.
        Image& background = MakeImage("slider", *canvas_->Rect(), 100, 100, 200, 20);
        slider_ = background.GetSceneObject().AddComponent<Slider>();
        RectTransform& fillArea = MakeRect("fillArea", background.GetTransform());
        // Anchors at opposite corners with a zero size delta stretch the area over its whole
        // parent, so fill and handle work along the full 200 units of the track.
        fillArea.SetAnchors({0, 0}, {1, 1});
        fillArea.SetSizeDelta({0, 0});
        fill_ = &MakeRect("fill", fillArea);
        fill_->SetSizeDelta({0, 0});
        RectTransform& handleArea = MakeRect("handleArea", background.GetTransform());
        handleArea.SetAnchors({0, 0}, {1, 1});
        handleArea.SetSizeDelta({0, 0});
        handle_ = &MakeRect("handle", handleArea);
        handle_->SetSizeDelta({10, 0});
        slider_->SetFillRect(fill_);
        slider_->SetHandleRect(handle_);
        slider_->SetMinValue(0);
        slider_->SetMaxValue(10);
        // Added after the range is set, so `heard_` holds only changes made by the tests
        // themselves.
        slider_->OnValueChanged().AddListener([this](float v) { heard_.push_back(v); });
    }

    Slider* slider_ = nullptr;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
    std::vector<float> heard_;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    // (150 - 100) / 200 is a quarter of the track, and a quarter of the range 0 to 10 is 2.5.
    Press({150, 110});
    EXPECT_FLOAT_EQ(slider_->Value(), 2.5f);
    Move({250, 105});
    EXPECT_FLOAT_EQ(slider_->Value(), 7.5f);
    // At 7.5 the fill covers three quarters of the track: 150 of 200 units from the left edge.
    EXPECT_EQ(WorldRect(*fill_), (Rect{100, 100, 150, 20}));
    EXPECT_NEAR(handle_->Position().x, 250, 1e-3f);
    // The drag goes on although the pointer has left the slider in both directions, because the
    // press began on it.
    Move({900, 500});  // far outside: clamps to the end
    EXPECT_FLOAT_EQ(slider_->Value(), 10);
    Release({900, 500});
    Move({150, 110});  // not held any more
    EXPECT_FLOAT_EQ(slider_->Value(), 10);
    EXPECT_EQ(heard_, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, WholeNumbersReversedDirectionAndSilentSets) {
    slider_->SetWholeNumbers(true);
    slider_->SetDirection(Slider::Direction::RightToLeft);
    Press({150, 110});  // a quarter from the left is three quarters of a right-to-left track
    // Three quarters of 10 is 7.5, which whole numbers round to 8.
    EXPECT_FLOAT_EQ(slider_->Value(), 8);
    // The fill follows the rounded value and grows from the right edge: 8/10 of 200 is 160, so it
    // begins at 300 - 160 = 140.
    EXPECT_EQ(WorldRect(*fill_), (Rect{140, 100, 160, 20}));
    Release({150, 110});
    slider_->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider_->Value(), 3);
    // Clamped to the minimum of 0. This set does notify, unlike the one before it, so 8 and 0 are
    // the only values heard.
    slider_->SetValue(-5);
    EXPECT_FLOAT_EQ(slider_->Value(), 0);
    EXPECT_EQ(heard_, (std::vector<float>{8, 0}));
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider_->SetInteractable(false);
    Press({250, 110});
    Move({280, 110});
    Release({280, 110});
    // The value stays at the minimum it had after setup.
    EXPECT_FLOAT_EQ(slider_->Value(), 0);
    EXPECT_TRUE(heard_.empty());
}

}  // namespace

namespace {

using FrameLoop = test::UITest;

TEST_F(FrameLoop, PointerInputReachesButtonsAndTheCanvasDrawsAsTheOverlay) {
    // Rendering is installed first because the UI needs its pipeline. The null servers stand in
    // for a real window and renderer.
    auto& render = RenderModule::Install(App(), std::make_unique<NullWindowServer>(),
                                         std::make_unique<NullRenderServer>());
    UIRenderer& ui = UI::Install(App(), &render.Pipeline());
    Screen::SetSize(400, 300);
    Canvas& canvas = MakeCanvas();
    GetScene().CreateObject("EventSystem").AddComponent<EventSystem>();
    Image& image = MakeImage("play", *canvas.Rect(), 100, 100, 100, 50);
    int clicks = 0;
    image.GetSceneObject().AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });

    Input::QueuePointerDown({150, 125});
    // Queued input is handled when the next frame runs. The press alone does not click; that takes
    // the release in the frame after.
    Step();
    EXPECT_EQ(clicks, 0);
    Input::QueuePointerUp({150, 125});
    Step();
    EXPECT_EQ(clicks, 1);
    // One image makes one graphic in one batch; the button on the same object draws nothing of its
    // own.
    EXPECT_EQ(ui.LastFrame().graphics, 1);
    EXPECT_EQ(ui.LastFrame().batches, 1);
}

}  // namespace

namespace {

using TransparentGraphics = test::UITest;

// A faded-out full-screen flash still catches the pointer but costs no drawing.
TEST_F(TransparentGraphics, AreLeftOutOfTheBatchButStillHitTested) {
    auto& render = RenderModule::Install(App(), std::make_unique<NullWindowServer>(),
                                         std::make_unique<NullRenderServer>());
    UIRenderer& ui = UI::Install(App(), &render.Pipeline());
    Screen::SetSize(400, 300);
    Canvas& canvas = MakeCanvas();
    MakeImage("visible", *canvas.Rect(), 100, 100, 100, 50);
    // The flash covers the whole screen and lies over the other image, being the later sibling.
    Image& flash = MakeImage("flash", *canvas.Rect(), 0, 0, 400, 300);
    flash.SetColor(Color(1, 1, 1, 0));
    Step();
    EXPECT_EQ(ui.LastFrame().graphics, 1);
    // Four vertices are the one quad of the visible image; the flash at alpha 0 adds none.
    EXPECT_EQ(ui.LastFrame().vertices, 4);
    // This point is outside the visible image, so the single hit is the undrawn flash.
    EXPECT_EQ(EventSystem::RaycastAll({10, 10}).size(), 1u);
    // Any visible alpha brings the flash back into the drawing on the next frame.
    flash.SetColor(Color(1, 1, 1, 0.5f));
    Step();
    EXPECT_EQ(ui.LastFrame().graphics, 2);
}

}  // namespace
