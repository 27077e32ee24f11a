/*
 * Checks how margins given as text become the screen's safe area. Text is parsed into four
 * numbers, the insets are kept by Screen, and the safe area follows from them and the current
 * size. The environment variable feeds the same path, so the fixture unsets it after each test.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SafeAreaInsets.h"
#include "engine/platform/Screen.h"
#include "tests/support/ContextTest.h"

using engine::Screen;
using engine::ScreenInsets;
using engine::ScreenRect;

namespace {

class SafeAreaInsetsTest : public test::ContextTest {
protected:
    void TearDown() override { unsetenv(engine::SafeAreaInsetsVariable); }
};

TEST_F(SafeAreaInsetsTest, OnlyFourNonNegativeNumbersAreInsets) {
    // The near misses matter: a space after a comma and "nan" are both refused, though common
    // number parsers accept them.
    const std::pair<const char*, std::optional<ScreenInsets>> cases[] = {
        {"0,63,0,132", ScreenInsets{0, 63, 0, 132}},
        {"10.5,0,10.5,0", ScreenInsets{10.5f, 0, 10.5f, 0}},
        {"", std::nullopt},
        {"0,63,0", std::nullopt},
        {"0,63,0,132,5", std::nullopt},
        {"0,-1,0,0", std::nullopt},
        {"0, 63,0,0", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"0,0,0,nan", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::ParseSafeAreaInsets(text), expected) << text;
}

TEST_F(SafeAreaInsetsTest, InsetsShrinkTheSafeAreaWhateverTheScreenSize) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeAreaInsets({0, 63, 0, 132});
    // 63 becomes the y offset, and the height is 2340 - 63 - 132 = 2145. After turning, 1080 - 195
    // leaves 885.
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 63, 1080, 2145}));
    Screen::SetSize(2340, 1080);  // turned: the same margins from the new edges
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 63, 2340, 885}));
    Screen::SetSafeAreaInsets({});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 2340, 1080}));
}

TEST_F(SafeAreaInsetsTest, TheEnvironmentSetsThemAndAMalformedValueIsIgnoredWithAWarning) {
    engine::LogCapture log;
    Screen::SetSize(1080, 2340);
    setenv(engine::SafeAreaInsetsVariable, "0,63,0,132", 1);
    engine::ApplySafeAreaInsetsFromEnvironment();
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 63, 1080, 2145}));
    setenv(engine::SafeAreaInsetsVariable, "lots", 1);
    engine::ApplySafeAreaInsetsFromEnvironment();
    // The bad value leaves the earlier insets in force instead of resetting them to zero.
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 63, 1080, 2145}));
    EXPECT_TRUE(log.Contains("Ignoring SPLAT_SAFE_AREA_INSETS=lots"));
}

}  // namespace
