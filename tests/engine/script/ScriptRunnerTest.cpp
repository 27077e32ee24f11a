/*
 * Runs small scripts against a headless application and checks what they do to the pointer, the
 * log, the events, the UI and the exit code. In most tests Load parses the text and attaches a
 * runner, App().Run then steps it frame by frame, and Finish turns the result into the final exit
 * code. A system added in SetUp counts frames and records pointer changes, which lets tests name
 * the exact frame of an effect. Two tests leave the runner unattached and call Step by hand, as
 * their scripts finish within a single step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/script/ScriptRunner.h"
#include "engine/servers/null/NullRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Input;
using engine::ScriptRunner;
using engine::Vector2;

/// Pointer changes as the game sees them, by frame (the first frame is 1).
struct PointerChange {
    int frame;
    bool pressed;
    // Where the pointer is when the frame is recorded, not where each change was queued; a press
    // and a release in one frame therefore show the same position.
    Vector2 position;
    bool operator==(const PointerChange&) const = default;
};

/// A headless frame loop (which starts Input's frame), a script runner after it, and a record of what the
/// pointer did on each frame.
class ScriptRunnerTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        App().AddSystem(engine::FrameStage::Update, [this] {
            // Counts before anything is recorded, so the first frame is 1. The system belongs to
            // the application that exists now; after MakeWorld, frame and changes stay as they
            // were.
            ++frame;
            if (Input::PointerPressed()) changes.push_back({frame, true, Input::PointerPosition()});
            if (Input::PointerReleased()) changes.push_back({frame, false, Input::PointerPosition()});
        });
    }
    void TearDown() override {
        // The runner goes before the base fixture is torn down, the reverse of the order in which
        // they were set up.
        runner.reset();
        UITest::TearDown();
    }

    // Text that does not parse is reported as a test failure, but the runner is still made, with
    // an empty script, so the reference is always valid. A second Load destroys the former runner,
    // and references to it with it.
    ScriptRunner& Load(const std::string& text) {
        std::string error;
        auto script = engine::InputScript::Parse(text, "t.txt", error);
        EXPECT_TRUE(script) << error;
        runner = std::make_unique<ScriptRunner>(script ? std::move(*script) : engine::InputScript{});
        runner->Attach(App());
        return *runner;
    }
    /// Runs at most `maxFrames` frames; returns the exit code after the runner's verdict.
    int Run(int maxFrames = 1000) { return runner->Finish(App().Run(maxFrames)); }

    std::unique_ptr<ScriptRunner> runner;
    std::vector<PointerChange> changes;
    int frame = 0;
};

TEST_F(ScriptRunnerTest, TapsPressOnTheNextFrameAndReleaseTheFrameAfter) {
    // The tap spans two steps, with its press queued on frame 3 and its release on frame 4. The
    // next frames 1 therefore ends on frame 5, where press and release are queued together, and
    // the last one keeps the run alive until frame 6 shows them.
    Load("frames 2\ntap 10 20\nframes 1\npress 30 40\nrelease 31 41\nframes 1\nquit 5");
    EXPECT_EQ(Run(), 5);
    // frames 2 ends on frame 3, where the tap is queued; queued input takes effect at the next frame's start.
    // A press and a release queued together land in the same frame (the pointer ends where it went up).
    EXPECT_EQ(changes,
              (std::vector<PointerChange>{
                  {4, true, {10, 20}}, {5, false, {10, 20}}, {6, true, {31, 41}}, {6, false, {31, 41}}}));
    EXPECT_EQ(frame, 6);
}

TEST_F(ScriptRunnerTest, WaitsAndHoldsCountFrameTime) {
    // The hold queues its release on frame 91, so the closing frames 1 is needed for frame 92 to
    // see it before the run quits.
    Load("wait 1\nhold 7 8 0.5\nframes 1\nquit");
    EXPECT_EQ(Run(), 0);
    // One second is 60 frames of 1/60 s: the hold starts on frame 61, so the pointer is down from frame 62
    // for 30 frames.
    EXPECT_EQ(changes, (std::vector<PointerChange>{{62, true, {7, 8}}, {92, false, {7, 8}}}));
}

TEST_F(ScriptRunnerTest, ZeroWaitsDoNotTakeAFrame) {
    Load("wait 0\nframes 0\ntap 1 1\nframes 1\nquit");
    Run();
    ASSERT_FALSE(changes.empty());
    // The tap is queued on frame 1 and seen on frame 2. If either zero wait took a frame, this
    // would be 3 or more.
    EXPECT_EQ(changes[0].frame, 2);
}

TEST_F(ScriptRunnerTest, ExpectationsPassOrFailTheRunWithTheirLine) {
    struct Case {
        const char* script;
        int exitCode;
        const char* error;  // the logged failure, empty when none
    };
    // The counts are lower bounds, so two Hits satisfy Hit 2 and fail Hit 3. In the fourth script
    // frames 1 comes first to show that the message names the line of the expectation and not the
    // first line.
    const Case cases[] = {
        {"expect-log ready to go\nquit 4", 4, ""},
        {"expect-log steady\nquit 4", ScriptRunner::FailedExitCode,
         "[Script] t.txt:1: expect-log: no log line so far contains \"steady\""},
        {"expect-event Hit 2\nquit", 0, ""},
        {"frames 1\nexpect-event Hit 3\nquit", ScriptRunner::FailedExitCode,
         "[Script] t.txt:2: expect-event: Hit seen 2 so far, expected at least 3"},
        {"expect-event Miss\nquit", ScriptRunner::FailedExitCode,
         "[Script] t.txt:1: expect-event: Miss seen 0 so far, expected at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case needs a fresh application, as the one before has already quit, and a cleared
        // log, so that the errors found below are its own.
        MakeWorld({});
        Log().Clear();
        ScriptRunner& r = Load(c.script);
        engine::Log::Info("Ready to go? ready to go.");
        r.NoteEvent("Hit");
        r.NoteEvent("Hit");
        EXPECT_EQ(Run(), c.exitCode);
        auto errors = Log().Messages(engine::LogLevel::Error);
        EXPECT_EQ(errors, std::string(c.error).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.error});
        // An exit code chosen by the script, such as 4, is not a failure, even though it is not
        // zero.
        EXPECT_EQ(r.Failed(), c.exitCode == ScriptRunner::FailedExitCode);
    }
}

TEST_F(ScriptRunnerTest, AFailureStopsTheScript) {
    Load("expect-log never\ntap 1 1\nframes 1\nquit 9");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(changes.empty());
    // The run ends on the frame of the failure, so neither the tap nor quit 9 is reached.
    EXPECT_EQ(frame, 1);
}

TEST_F(ScriptRunnerTest, ARunCutShortFailsOnlyWhenAnExpectationWasNotReached) {
    Load("wait 10\nexpect-log anything\nquit");
    EXPECT_EQ(Run(30), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error,
                               "t.txt:2: the run ended before this expectation was checked"));

    MakeWorld({});
    Log().Clear();
    Load("wait 10\ntap 1 1\nquit");
    // Here only a tap and a quit are left over. That earns a warning, and the exit code stays 0.
    EXPECT_EQ(Run(30), 0);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "The run ended before t.txt:2 was reached"));
}

TEST_F(ScriptRunnerTest, TheEndOfTheScriptEndsTheRunWhenAsked) {
    Load("frames 3");
    runner->SetQuitWhenDone(true);
    EXPECT_EQ(Run(), 0);
    // The wait begins on frame 1 and ends on frame 4, where the script runs out. As it has no
    // quit, the run would otherwise go on to the limit of 1000 frames.
    EXPECT_EQ(frame, 4);
    EXPECT_TRUE(runner->Done());
}

TEST_F(ScriptRunnerTest, RaiseCallsWhatTheProgramRegistered) {
    std::string error;
    auto script = engine::InputScript::Parse("raise Start\nraise Start\nraise Stop\nquit", "t.txt", error);
    ASSERT_TRUE(script);
    // This runner is never attached, so nothing happens until Step is called below.
    ScriptRunner r(std::move(*script));
    int starts = 0;
    r.SetRaisableEvents({{"Start", [&] { ++starts; }}});
    // The check names the first raise without a registered event, together with its line and the
    // names that are known.
    EXPECT_EQ(r.CheckRaisedEvents(), "t.txt:3: raise: no event named Stop (known: Start)");
    r.SetRaisableEvents({{"Start", [&] { ++starts; }}, {"Stop", [] {}}});
    EXPECT_EQ(r.CheckRaisedEvents(), "");
    r.Step(App());
    // A single Step carries out all four commands, as none of them takes a frame. The count of 2
    // also shows that the two checks before it called no handler.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(App().QuitRequested());
}

TEST_F(ScriptRunnerTest, TapUIPressesTheCentreOfTheNamedRectangleAndClicksItsButton) {
    auto& render = engine::RenderModule::Install(App(), std::make_unique<engine::NullWindowServer>(),
                                                 std::make_unique<engine::NullRenderServer>());
    // The UI takes the pipeline of the render module, which must therefore be installed first.
    engine::UI::Install(App(), &render.Pipeline());
    engine::Screen::SetSize(400, 300);
    engine::Canvas& canvas = MakeCanvas();
    GetScene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    // The rectangle starts at 100, 50 and measures 40 by 20, so its centre is 100 + 20, 50 + 10,
    // the 120, 60 expected below.
    engine::Image& play = MakeImage("Play", *canvas.Rect(), 100, 50, 40, 20);
    int clicks = 0;
    play.GetSceneObject().AddComponent<engine::Button>()->OnClick().AddListener([&] { ++clicks; });

    // The two frames after the tap let both its press and its release arrive; without them the run
    // could quit before the button sees a click.
    Load("frames 1\ntapui Canvas/Play\nframes 2\nquit");
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].position, Vector2(120, 60));
    EXPECT_EQ(clicks, 1);

    for (const auto& [name, reason] : {std::pair{"Pause", "no active object named Pause"},
                                       std::pair{"NotUI", "NotUI is not a UI object on a canvas"}}) {
        MakeWorld({});  // the old runner's step goes with the old world
        Log().Clear();
        // Exists and is active but lies on no canvas, so it can be found and still not be tapped.
        // Nothing named Pause is ever created in this world.
        GetScene().CreateObject("NotUI");
        Load(std::string("tapui ") + name + "\nquit");
        App().RunFrame();
        EXPECT_TRUE(runner->Failed()) << name;
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, std::string("t.txt:1: tapui: ") + reason))
            << name;
    }
}

TEST_F(ScriptRunnerTest, ScreenshotsAreCheckedOnTheFrameAfter) {
    // No render module is installed yet, so there is no frame to save and the command must fail
    // instead of waiting for one.
    Load("screenshot shot.png\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "t.txt:1: screenshot: nothing renders in this run"));

    MakeWorld({});
    engine::RenderModule::Install(App(), std::make_unique<engine::NullWindowServer>(),
                                  std::make_unique<engine::NullRenderServer>());
    test::TempDirectory dir;
    std::string good = (dir / "shot.png").string();
    std::string bad = (dir / "missing" / "shot.png").string();
    Load("screenshot " + good + "\nscreenshot " + bad + "\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_GT(std::filesystem::file_size(good), 0u);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error,
                               "t.txt:2: screenshot: the frame could not be written to " + bad));
}

TEST_F(ScriptRunnerTest, WaitEventGoesOnAtTheNextEventOfThatNameOrFailsAtItsTimeout) {
    // Events counted before the wait do not end it; the one on frame 10 does.
    Load("wait-event Hit 1\nexpect-event Hit 2\nquit 4");
    runner->NoteEvent("Hit");
    App().AddSystem(engine::FrameStage::Update, [this] {
        if (frame == 10) runner->NoteEvent("Hit");
    });
    // The early Hit does not end the wait but still counts in the total, so Hit 2 is met by that
    // one and the one of frame 10. The script goes on at frame 11.
    EXPECT_EQ(Run(), 4);
    EXPECT_EQ(frame, 11);

    MakeWorld({});
    Log().Clear();
    frame = 0;
    Load("wait-event Miss 0.5\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "t.txt:1: wait-event: no Miss within 0.5 s"));
}

/// A canvas with a button under a group that a test can hide or lock, and a label.
class ScriptRunnerUITest : public ScriptRunnerTest {
protected:
    void SetUp() override {
        ScriptRunnerTest::SetUp();
        engine::Screen::SetSize(400, 300);
        // The names matter, as tests address elements by their path from the canvas, such as
        // Hud/Panel/Play.
        engine::Canvas& canvas = MakeCanvas("Hud");
        engine::RectTransform& panel = MakeBox("Panel", *canvas.Rect(), 0, 0, 400, 300);
        group = panel.GetSceneObject().AddComponent<engine::CanvasGroup>();
        engine::Image& play = MakeImage("Play", panel, 100, 50, 40, 20);
        play.GetSceneObject().AddComponent<engine::Button>();
        label = MakeBox("Level", panel, 10, 260, 100, 30).GetSceneObject().AddComponent<engine::Text>();
        label->SetText("Level 3");
    }
    // Both pointers refer to components of the scene made in SetUp, so a test that calls MakeWorld
    // must not use them afterwards.
    engine::CanvasGroup* group = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(ScriptRunnerUITest, WaitForWaitsUntilTheElementIsVisibleAndInteractable) {
    group->SetAlpha(0);
    group->SetInteractable(false);
    // If being visible were enough, the wait would end soon after frame 5. It must last until the
    // unlock on frame 9, and the run then ends on frame 10, well within the 120 frames of the
    // timeout.
    App().AddSystem(engine::FrameStage::Update, [this] {
        if (frame == 5) group->SetAlpha(1);            // visible, still locked
        if (frame == 9) group->SetInteractable(true);  // now it can be tapped
    });
    Load("wait-for Hud/Panel/Play 2\nquit 6");
    EXPECT_EQ(Run(), 6);
    EXPECT_EQ(frame, 10);
}

TEST_F(ScriptRunnerUITest, WaitForFailsWhenTheElementStaysLockedPastItsTimeout) {
    // The alpha is left alone, so the lock by itself must keep the wait from ending. The timeout
    // of 0.1 s is about 6 frames.
    group->SetInteractable(false);
    Load("wait-for Hud/Panel/Play 0.1\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(
        Log().Contains(engine::LogLevel::Error,
                       "t.txt:1: wait-for: Hud/Panel/Play was not visible and interactable within 0.1 s"));
}

TEST_F(ScriptRunnerUITest, ExpectTextComparesTheLabelsText) {
    // An empty message marks the case that passes. The others tell apart a wrong text, an element
    // without text and a path that leads nowhere.
    const std::pair<const char*, const char*> cases[] = {
        {"expect-text Hud/Panel/Level Level 3", ""},
        {"expect-text Hud/Panel/Level Level 4",
         "[Script] t.txt:1: expect-text: Hud/Panel/Level shows \"Level 3\", expected \"Level 4\""},
        {"expect-text Hud/Panel/Play Play", "[Script] t.txt:1: expect-text: Hud/Panel/Play shows no text"},
        {"expect-text Hud/Gone Level 3", "[Script] t.txt:1: expect-text: no active object at Hud/Gone"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        Log().Clear();
        std::string parseError;
        auto script = engine::InputScript::Parse(line, "t.txt", parseError);
        ASSERT_TRUE(script) << parseError;
        ScriptRunner r(std::move(*script));
        // One step is enough, as the comparison is made at once and does not wait for the text to
        // change.
        r.Step(App());
        EXPECT_EQ(r.Finish(0), std::string(error).empty() ? 0 : ScriptRunner::FailedExitCode);
        auto errors = Log().Messages(engine::LogLevel::Error);
        EXPECT_EQ(errors,
                  std::string(error).empty() ? std::vector<std::string>{} : std::vector<std::string>{error});
    }
}

TEST_F(ScriptRunnerUITest, DumpUIWritesEveryActiveElementWithItsPixelsAlphaInputAndText) {
    // Set on the group only, yet both elements below it must report 0.5, so the dump gives the
    // alpha after the groups above have been applied.
    group->SetAlpha(0.5f);
    test::TempDirectory dir;
    const std::string file = (dir.Path() / "ui.jsonl").string();
    Load("dump-ui " + file + "\ndump-ui " + (dir.Path() / "no" / "ui.jsonl").string() + "\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);  // the second file's folder does not exist
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Each element has a line of its own, with the rectangle as x, y, width and height. Hud and
    // Panel get none, and an element without a label reports null instead of an empty text.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"path":"Hud/Panel/Play","rect":[100.0,50.0,40.0,20.0],"alpha":0.5,"interactable":true,"text":null})",
            R"({"path":"Hud/Panel/Level","rect":[10.0,260.0,100.0,30.0],"alpha":0.5,"interactable":true,"text":"Level 3"})",
        }));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "t.txt:2: dump-ui: the UI could not be written to"));
}

}  // namespace
