#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/script/ScriptRunner.h"
#include "engine/servers/null/NullRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using engine::Input;
using engine::ScriptRunner;
using engine::Vector2;

/// Pointer changes as the game sees them, by frame (the first frame is 1).
struct PointerChange {
    int frame;
    bool pressed;
    Vector2 position;
    bool operator==(const PointerChange&) const = default;
};

/// A headless frame loop with Input's frame start, a script runner after it, and a record of what the
/// pointer did on each frame.
class ScriptRunnerTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Input::Reset();
        // Input's frame starts in the render module's input stage when a test installs one.
        App().AddSystem(engine::FrameStage::Input, [] {
            if (!engine::RenderModule::Current()) Input::BeginFrame();
        });
        App().AddSystem(engine::FrameStage::Update, [this] {
            ++frame;
            if (Input::PointerPressed()) changes.push_back({frame, true, Input::PointerPosition()});
            if (Input::PointerReleased()) changes.push_back({frame, false, Input::PointerPosition()});
        });
    }
    void TearDown() override {
        runner.reset();
        Input::Reset();
        UITest::TearDown();
    }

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
    EXPECT_EQ(changes[0].frame, 2);
}

TEST_F(ScriptRunnerTest, ExpectationsPassOrFailTheRunWithTheirLine) {
    struct Case {
        const char* script;
        int exitCode;
        const char* error;  // the logged failure, empty when none
    };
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
        EXPECT_EQ(r.Failed(), c.exitCode == ScriptRunner::FailedExitCode);
    }
}

TEST_F(ScriptRunnerTest, AFailureStopsTheScript) {
    Load("expect-log never\ntap 1 1\nframes 1\nquit 9");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(changes.empty());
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
    EXPECT_EQ(Run(30), 0);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "The run ended before t.txt:2 was reached"));
}

TEST_F(ScriptRunnerTest, TheEndOfTheScriptEndsTheRunWhenAsked) {
    Load("frames 3");
    runner->SetQuitWhenDone(true);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(frame, 4);
    EXPECT_TRUE(runner->Done());
}

TEST_F(ScriptRunnerTest, RaiseCallsWhatTheProgramRegistered) {
    std::string error;
    auto script = engine::InputScript::Parse("raise Start\nraise Start\nraise Stop\nquit", "t.txt", error);
    ASSERT_TRUE(script);
    ScriptRunner r(std::move(*script));
    int starts = 0;
    r.SetRaisableEvents({{"Start", [&] { ++starts; }}});
    EXPECT_EQ(r.CheckRaisedEvents(), "t.txt:3: raise: no event named Stop (known: Start)");
    r.SetRaisableEvents({{"Start", [&] { ++starts; }}, {"Stop", [] {}}});
    EXPECT_EQ(r.CheckRaisedEvents(), "");
    r.Step(App());
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(App().QuitRequested());
}

TEST_F(ScriptRunnerTest, TapUIPressesTheCentreOfTheNamedRectangleAndClicksItsButton) {
    auto& render = engine::RenderModule::Install(App(), std::make_unique<engine::NullWindowServer>(),
                                                 std::make_unique<engine::NullRenderServer>());
    engine::UI::Install(App(), &render.Pipeline());
    engine::Screen::SetSize(400, 300);
    engine::Canvas& canvas = MakeCanvas();
    GetScene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::Image& play = MakeImage("Play", *canvas.Rect(), 100, 50, 40, 20);
    int clicks = 0;
    play.GetSceneObject().AddComponent<engine::Button>()->OnClick().AddListener([&] { ++clicks; });

    Load("frames 1\ntapui Canvas/Play\nframes 2\nquit");
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].position, Vector2(120, 60));
    EXPECT_EQ(clicks, 1);

    for (const auto& [name, reason] : {std::pair{"Pause", "no active object named Pause"},
                                       std::pair{"NotUI", "NotUI is not a UI object on a canvas"}}) {
        MakeWorld({});  // the old runner's step goes with the old world
        Log().Clear();
        GetScene().CreateObject("NotUI");
        Load(std::string("tapui ") + name + "\nquit");
        App().RunFrame();
        EXPECT_TRUE(runner->Failed()) << name;
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, std::string("t.txt:1: tapui: ") + reason))
            << name;
    }
}

TEST_F(ScriptRunnerTest, ScreenshotsAreCheckedOnTheFrameAfter) {
    Load("screenshot shot.png\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "t.txt:1: screenshot: nothing renders in this run"));

    MakeWorld({});
    engine::RenderModule::Install(App(), std::make_unique<engine::NullWindowServer>(),
                                  std::make_unique<engine::NullRenderServer>());
    auto dir = std::filesystem::temp_directory_path() / ("script_runner_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string good = (dir / "shot.png").string();
    std::string bad = (dir / "missing" / "shot.png").string();
    Load("screenshot " + good + "\nscreenshot " + bad + "\nquit");
    EXPECT_EQ(Run(), ScriptRunner::FailedExitCode);
    EXPECT_GT(std::filesystem::file_size(good), 0u);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error,
                               "t.txt:2: screenshot: the frame could not be written to " + bad));
    std::filesystem::remove_all(dir);
}

}  // namespace
