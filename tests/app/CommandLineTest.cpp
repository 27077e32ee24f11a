/*
 * Feeds argument lists to app::CommandLine and checks the fields they fill and the exit code they
 * lead to. Each case starts from a new CommandLine, since a parse writes into the object's fields.
 * An empty result from Parse means the run goes on with those fields; a value is the code the run
 * is to end with.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Catches both output streams so that a test prints nothing itself. Only the error text can be
// handed back, through err; a null err drops it.
std::optional<int> Parse(app::CommandLine& cmd, std::vector<std::string> args, std::string* err = nullptr) {
    std::ostringstream out, errors;
    auto code = cmd.Parse(args, out, errors);
    if (err) *err = errors.str();
    return code;
}

// Both spellings of an option give the same value; the values land where the game reads them.
TEST(CommandLine, OptionsTakeTheirValueAfterABlankOrAnEqualsSign) {
    const std::vector<std::vector<std::string>> spellings = {
        {"--size", "540x960", "--fixed-dt", "0.02", "--max-fps", "0", "--seed", "4294967295", "--vsync",
         "off", "--autoplay", "50", "--log-level", "warning", "--frames", "0", "--platform", "ios"},
        {"--size=540x960", "--fixed-dt=0.02", "--max-fps=0", "--seed=4294967295", "--vsync=off",
         "--autoplay=50", "--log-level=warning", "--frames=0", "--platform=ios"},
    };
    for (const auto& args : spellings) {
        app::CommandLine cmd;
        std::string err;
        // ASSERT_FALSE looks at whether the optional holds a code, not at the code: a held 0 would
        // fail here too. It stops the test before the optionals below are dereferenced.
        ASSERT_FALSE(Parse(cmd, args, &err)) << err;
        EXPECT_EQ(cmd.width, 540);
        EXPECT_EQ(cmd.height, 960);
        EXPECT_DOUBLE_EQ(*cmd.fixedDt, 0.02);
        EXPECT_EQ(*cmd.maxFps, 0);
        EXPECT_EQ(*cmd.seed, 4294967295u);
        EXPECT_FALSE(cmd.vsync);
        EXPECT_EQ(cmd.autoplay, 50);
        EXPECT_EQ(cmd.logLevel, "warning");
        EXPECT_EQ(cmd.frames, 0);
        EXPECT_EQ(cmd.platform, "ios");
    }
}

TEST(CommandLine, DefaultsLeaveTheProjectsChoices) {
    app::CommandLine cmd;
    ASSERT_FALSE(Parse(cmd, {}));
    EXPECT_FALSE(cmd.fixedDt);
    EXPECT_FALSE(cmd.maxFps);
    EXPECT_FALSE(cmd.seed);
    EXPECT_TRUE(cmd.vsync);
    EXPECT_EQ(cmd.frames, -1);
    EXPECT_EQ(cmd.autoplay, 0);
}

TEST(CommandLine, HelpAndVersionEndTheRunWithZeroAndBadUsageWithTwo) {
    // 8193x100 is well formed, so it is refused for its value, while 640x is refused for its form.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--help"}, app::ExitNormal},
        {{"--version"}, app::ExitNormal},
        {{"--frames", "1e3"}, app::ExitUsage},
        {{"--fixed-dt", "nan"}, app::ExitUsage},
        {{"--size", "640x"}, app::ExitUsage},
        {{"--size", "8193x100"}, app::ExitUsage},
        {{"--autoplay", "5", "--script", "s.txt"}, app::ExitUsage},
        {{"--screenshot"}, app::ExitUsage},
    };
    for (const auto& [args, code] : cases) {
        app::CommandLine cmd;
        EXPECT_EQ(Parse(cmd, args), code) << args.front();
    }
}

}  // namespace
