/*
 * Checks how script text becomes a list of commands, and which message comes back when it cannot.
 * Parse works on text plus a name, and that name both prefixes the positions in messages and gives
 * the folder against which output files are resolved, so most tests need no file on disk. Load is
 * tested only for the paths it must refuse. A failure shows as an empty result with the reason in
 * the error string, so the tests check the result before they use it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/script/InputScript.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::InputScript;
using engine::ScriptOp;

// One script line and the full command it must give. Columns a command does not use are expected
// to be 0 or empty, so a value that lands in the wrong field fails as well.
struct GoodLine {
    const char* line;
    ScriptOp op;
    float x, y;
    double seconds;
    // Carries the frame number for frames, the exit code for quit and the least number of events
    // for expect-event, which is 1 when the line names none.
    int count;
    // For expect-text this holds only the path; the text to compare is in another field, which has
    // its own test below.
    const char* text;
};

TEST(InputScript, EveryCommandReadsItsArguments) {
    // Some rows pin down the finer rules. Free text loses its outer blanks but keeps the inner
    // ones, and paths and file names may contain blanks. A # inside a word, as in score#1, belongs
    // to the text, while one after a blank starts a comment. The .PNG ending is accepted in
    // capitals.
    const GoodLine cases[] = {
        {"wait 1.5", ScriptOp::Wait, 0, 0, 1.5, 0, ""},
        {"frames 12", ScriptOp::Frames, 0, 0, 0, 12, ""},
        {"tap 10 20.5", ScriptOp::Tap, 10, 20.5f, 0, 0, ""},
        {"press 0 0", ScriptOp::Press, 0, 0, 0, 0, ""},
        {"release 3 4", ScriptOp::Release, 3, 4, 0, 0, ""},
        {"hold 5 6 0.25", ScriptOp::Hold, 5, 6, 0.25, 0, ""},
        {"tapui Canvas/Play Button", ScriptOp::TapUI, 0, 0, 0, 0, "Canvas/Play Button"},
        {"screenshot out/frame one.PNG", ScriptOp::Screenshot, 0, 0, 0, 0, "out/frame one.PNG"},
        {"expect-log Level  won ", ScriptOp::ExpectLog, 0, 0, 0, 0, "Level  won"},
        {"expect-log score#1", ScriptOp::ExpectLog, 0, 0, 0, 0, "score#1"},
        {"expect-event ObjectThrowed", ScriptOp::ExpectEvent, 0, 0, 0, 1, "ObjectThrowed"},
        {"expect-event ObjectThrowed 3", ScriptOp::ExpectEvent, 0, 0, 0, 3, "ObjectThrowed"},
        {"raise LevelStartRequested", ScriptOp::Raise, 0, 0, 0, 0, "LevelStartRequested"},
        {"wait-event LevelFinished", ScriptOp::WaitEvent, 0, 0, InputScript::kDefaultTimeout, 0,
         "LevelFinished"},
        {"wait-event LevelFinished 30", ScriptOp::WaitEvent, 0, 0, 30, 0, "LevelFinished"},
        {"wait-for Hud/Play 2.5", ScriptOp::WaitFor, 0, 0, 2.5, 0, "Hud/Play"},
        {"dump-ui out/ui one.jsonl", ScriptOp::DumpUI, 0, 0, 0, 0, "out/ui one.jsonl"},
        {"expect-text Hud/Level  Level  3 ", ScriptOp::ExpectText, 0, 0, 0, 0, "Hud/Level"},
        {"quit", ScriptOp::Quit, 0, 0, 0, 0, ""},
        {"\t quit 255   # done", ScriptOp::Quit, 0, 0, 0, 255, ""},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto script = InputScript::Parse(c.line, "s.txt", error);
        // The lines below dereference the script, so a row that does not parse has to end the test
        // here.
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->Commands().size(), 1u);
        const engine::ScriptCommand& command = script->Commands()[0];
        EXPECT_EQ(command.op, c.op);
        EXPECT_FLOAT_EQ(command.position.x, c.x);
        EXPECT_FLOAT_EQ(command.position.y, c.y);
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds);
        EXPECT_EQ(command.count, c.count);
        EXPECT_EQ(command.text, c.text);
    }
}

TEST(InputScript, CommentsAndBlankLinesKeepTheLineNumbers) {
    std::string error;
    auto script = InputScript::Parse("# intro\n\n  wait 1 # a second\r\n#tap 1 1\nquit", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Commands().size(), 2u);
    EXPECT_EQ(script->Where(script->Commands()[0]), "s.txt:3");
    EXPECT_EQ(script->Where(script->Commands()[1]), "s.txt:5");
    EXPECT_TRUE(InputScript::Parse("", "empty.txt", error)) << "an empty script is a script";
}

TEST(InputScript, ABadLineIsNamedWithItsFileAndLine) {
    // Pairs a bad line with its exact message. Command names are case-sensitive, nan and inf do
    // not pass as numbers, and a number with trailing letters such as 1s is refused whole. A
    // comment is cut off before the arguments are counted, so expect-log followed by one has no
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "s.txt:2: unknown command 'jump'"},
        {"Tap 1 2", "s.txt:2: unknown command 'Tap'"},
        {"tap 1", "s.txt:2: tap: expects X Y, got 1 argument"},
        {"tap 1 2 3", "s.txt:2: tap: expects X Y, got 3 arguments"},
        {"tap 1 y", "s.txt:2: tap: Y is not a number: y"},
        {"tap -1 2", "s.txt:2: tap: X must not be negative: -1"},
        {"tap nan 2", "s.txt:2: tap: X is not a number: nan"},
        {"hold 1 2", "s.txt:2: hold: expects X Y SECONDS, got 2 arguments"},
        {"hold 1 2 inf", "s.txt:2: hold: SECONDS is not a number: inf"},
        {"wait", "s.txt:2: wait: expects SECONDS, got 0 arguments"},
        {"wait 1s", "s.txt:2: wait: SECONDS is not a number: 1s"},
        {"frames 1.5", "s.txt:2: frames: N must be a whole number from 0 to 1073741824: 1.5"},
        {"quit 256", "s.txt:2: quit: CODE must be a whole number from 0 to 255: 256"},
        {"quit 0 1", "s.txt:2: quit: expects [CODE], got 2 arguments"},
        {"expect-event Hit 0", "s.txt:2: expect-event: COUNT must be a whole number from 1 to 1073741824: 0"},
        {"expect-log   # only a comment", "s.txt:2: expect-log: expects TEXT"},
        {"tapui", "s.txt:2: tapui: expects PATH"},
        {"wait-event", "s.txt:2: wait-event: expects NAME [TIMEOUT], got 0 arguments"},
        {"wait-event A soon", "s.txt:2: wait-event: TIMEOUT is not a number: soon"},
        {"wait-for A -1", "s.txt:2: wait-for: TIMEOUT must not be negative: -1"},
        {"wait-for A 1 2", "s.txt:2: wait-for: expects PATH [TIMEOUT], got 3 arguments"},
        {"dump-ui", "s.txt:2: dump-ui: expects FILE"},
        {"expect-text Hud/Level", "s.txt:2: expect-text: expects PATH TEXT, got 1 argument"},
        {"screenshot shot.jpg", "s.txt:2: screenshot: FILE must end in .png"},
        {"raise A B", "s.txt:2: raise: expects NAME, got 2 arguments"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(std::string("wait 1\n") + line + "\nbogus", "s.txt", error));
        EXPECT_EQ(error, message);
    }
}

TEST(InputScript, TheExpectedTextKeepsItsInnerBlanks) {
    std::string error;
    auto script = InputScript::Parse("expect-text Hud/Level  Level  3 ", "s.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Commands()[0].expected, "Level  3");
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsRead) {
    test::TempDirectory dir;
    const std::string big = (dir.Path() / "big.txt").string();
    {
        // The stream lives in its own block so that the file is closed and fully written before
        // Load looks at it.
        std::ofstream out(big);
        std::string line = "wait 1\n";
        // The <= writes one line more than fits. With 1048576 bytes and 7 bytes a line, 149796
        // lines come to 1048572, and the extra one brings the file to 1048579, just over the
        // limit.
        for (std::uintmax_t n = 0; n <= InputScript::kMaxFileSize / line.size(); ++n) out << line;
    }
    const std::string fifo = (dir.Path() / "fifo").string();
    // Opening a pipe for reading normally blocks until somebody writes to it, so a Load that
    // opened the file before checking its kind would hang this test. Likewise /dev/zero never
    // reaches an end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/script.txt", "/nonexistent/script.txt: no such script file"},
        {dir.Path().string(), dir.Path().string() + ": is a folder, not a script file"},
        {"/dev/zero", "/dev/zero: not a regular file (a device, pipe or socket cannot be a script)"},
        {fifo, fifo + ": not a regular file (a device, pipe or socket cannot be a script)"},
        {big, big + ": the script is larger than 1024 KiB"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, error));
        EXPECT_EQ(error, message);
    }
}

TEST(InputScript, OutputFilesAreTakenFromTheScriptsFolder) {
    std::string error;
    // Nothing is read from this path; its folder alone decides where relative output names go.
    // Absolute names stay as they are.
    auto script = InputScript::Parse("", "/runs/e2e/play.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Resolve("shot.png"), "/runs/e2e/shot.png");
    EXPECT_EQ(script->Resolve("out/ui.jsonl"), "/runs/e2e/out/ui.jsonl");
    EXPECT_EQ(script->Resolve("/tmp/shot.png"), "/tmp/shot.png");
    // A script name without a folder leaves relative names unchanged.
    auto here = InputScript::Parse("", "play.txt", error);
    EXPECT_EQ(here->Resolve("shot.png"), "shot.png");
}

}  // namespace
