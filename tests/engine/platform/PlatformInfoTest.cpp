/*
 * Checks what the engine reports about its surroundings and its product: system language,
 * platform, focus and pause, project information, device time and the opening of links. Inputs
 * that would come from the machine are replaced, with a map standing in for the environment, a set
 * time for the clock and a recording function for the launcher. Most fixtures are plain context
 * tests, so overrides stay within one engine context.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"

using namespace engine;

TEST(SystemLanguageTest, LocalesMapToLanguageNames) {
    // Case is ignored, "_" and "-" both separate the parts, and an encoding after "." or a
    // modifier after "@" plays no role. The codes "iw" and "in" are older forms of "he" and "id".
    // For Chinese the script decides before the region: "zh-Hant-CN" is traditional although CN
    // alone means simplified, and a bare "zh" stays undecided.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"de_DE.UTF-8", "German"},
        {"de", "German"},
        {"en_US", "English"},
        {"en_GB.utf8@euro", "English"},
        {"fr_CA", "French"},
        {"it_IT", "Italian"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"pt-PT", "Portuguese"},
        {"es_MX", "Spanish"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"bs_BA", "SerboCroatian"},
        {"he_IL", "Hebrew"},
        {"iw_IL", "Hebrew"},
        {"id_ID", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR", "Korean"},
        {"ar_EG", "Arabic"},
        {"eu_ES", "Basque"},
        {"be_BY", "Belarusian"},
        {"fo_FO", "Faroese"},
        {"uk_UA", "Ukrainian"},
        {"vi_VN", "Vietnamese"},
        {"th_TH", "Thai"},
        {"af_ZA", "Afrikaans"},
        {"is_IS", "Icelandic"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
        {"DE_de", "German"},
    };
    for (auto& [locale, name] : table)
        EXPECT_EQ(SystemLanguageName(SystemLanguageFromLocale(locale)), name) << locale;
}

TEST(SystemLanguageTest, EnvironmentPrecedence) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage expected;
    };
    // LANGUAGE is a list separated by colons whose first non-empty entry wins, so ":pl:de" gives
    // Polish; an empty LANGUAGE counts as unset. Then come LC_ALL, LC_MESSAGES and LANG. A value
    // of "C" ends the search: with LC_ALL set to it, the German LANG is not consulted.
    const std::vector<Case> cases = {
        {{{"LANGUAGE", "fr:de"}, {"LC_ALL", "de_DE"}, {"LANG", "en_US"}}, SystemLanguage::French},
        {{{"LANGUAGE", ":pl:de"}}, SystemLanguage::Polish},
        {{{"LANGUAGE", ""}, {"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}}, SystemLanguage::German},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, SystemLanguage::French},
        {{{"LANG", "ru_RU.UTF-8"}}, SystemLanguage::Russian},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, SystemLanguage::Unknown},
        {{}, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        // Behaves like getenv: null for a variable that is not set, but an empty string for one
        // that is set to nothing. The pointer refers into c.env, which outlives the call.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DetectSystemLanguage(get), c.expected);
    }
}

TEST(SystemLanguageTest, EveryLanguageHasItsOwnName) {
    std::set<std::string_view> names;
    // Unknown is the last value, so the loop covers the whole range. The set merges equal names,
    // and a size of Unknown + 1 therefore proves that no two languages share one.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i)
        names.insert(SystemLanguageName(static_cast<SystemLanguage>(i)));
    EXPECT_EQ(names.size(), static_cast<size_t>(SystemLanguage::Unknown) + 1);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

using DeviceTest = test::ContextTest;
using PlatformTest = test::ContextTest;
using AppInfoTest = test::ContextTest;
using DeviceClockTest = test::ContextTest;
using UrlOpenerTest = test::ContextTest;

TEST_F(DeviceTest, LanguageOverrideAndStateNotifications) {
    Device::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::German);
    std::vector<std::string> calls;
    int focus = Device::AddFocusHandler([&](bool f) { calls.push_back(f ? "focus" : "blur"); });
    Device::AddPauseHandler([&](bool p) { calls.push_back(p ? "pause" : "resume"); });
    Device::NotifyFocus(true);  // already focused: no change
    Device::NotifyFocus(false);
    Device::NotifyPause(true);
    // A repeated state does not reach the handlers, so "pause" is expected only once.
    Device::NotifyPause(true);
    // With the handler gone, the next focus change adds nothing to calls, but HasFocus must still
    // follow it.
    Device::RemoveHandler(focus);
    Device::NotifyFocus(true);
    Device::NotifyPause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume"}));
    EXPECT_TRUE(Device::HasFocus());
}

TEST_F(PlatformTest, ParseAndFlagsAndAFreshContextStartsAsADesktop) {
    EXPECT_EQ(Platform::Parse("Android"), RuntimePlatform::Android);
    EXPECT_EQ(Platform::Parse("ios"), RuntimePlatform::IOS);
    EXPECT_EQ(Platform::Parse("desktop"), RuntimePlatform::Desktop);
    // An unknown name gives an empty result instead of falling back to the desktop.
    EXPECT_FALSE(Platform::Parse("windows"));
    EXPECT_FALSE(Platform::IsMobile());
    Platform::SetRunning(RuntimePlatform::IOS);
    Platform::SetEditor(true);
    EXPECT_TRUE(Platform::IsMobile());
    EXPECT_TRUE(Platform::IsEditor());
    // A new context becomes the current one, so the same static calls now read its untouched
    // state.
    engine::EngineContext fresh;
    EXPECT_FALSE(Platform::IsMobile());
    EXPECT_FALSE(Platform::IsEditor());
}

TEST_F(AppInfoTest, ReadsOnlyItsKeysAndKeepsValuesOnBadFields) {
    test::TempDirectory dir;
    auto file = dir.Path() / "project.json";
    // The file also holds a key that AppInfo does not use, which must not make Load fail. The
    // temporary stream closes the file before it is read.
    std::ofstream(file) << R"({"productName": "Game X", "version": "2.3.4", "identifier": "com.x.y",
                               "targetFrameRate": 30, "renderPipeline": "rendering/P.json",
                               "physicsLayers": {"a": [1, 2]}})";
    EXPECT_TRUE(AppInfo::Load(file));
    EXPECT_EQ(AppInfo::RenderPipeline(), "rendering/P.json");
    EXPECT_EQ(AppInfo::ProductName(), "Game X");
    EXPECT_EQ(AppInfo::Version(), "2.3.4");
    EXPECT_EQ(AppInfo::Identifier(), "com.x.y");
    EXPECT_EQ(AppInfo::TargetFrameRate(), 30);

    // The version has the wrong type and the frame rate is out of range. Load still succeeds, with
    // one warning for each and the earlier values kept.
    std::ofstream(file) << R"({"version": 5, "targetFrameRate": 0})";
    LogCapture log;
    EXPECT_TRUE(AppInfo::Load(file));
    EXPECT_EQ(AppInfo::Version(), "2.3.4");
    EXPECT_EQ(AppInfo::TargetFrameRate(), 30);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // Text that cannot be parsed makes Load return false, and the product name from the first load
    // stays.
    std::ofstream(file) << "{ not json";
    EXPECT_FALSE(AppInfo::Load(file));
    EXPECT_EQ(AppInfo::ProductName(), "Game X");
}

TEST_F(AppInfoTest, ShippedProjectFileNamesTheGame) {
    ASSERT_TRUE(AppInfo::Load(AppInfo::DefaultProjectFile()));
    EXPECT_EQ(AppInfo::ProductName(), "Splat Duel");
    EXPECT_EQ(AppInfo::Identifier(), "com.splatstudio.splatduel");
    EXPECT_EQ(AppInfo::TargetFrameRate(), 60);
    EXPECT_FALSE(AppInfo::RenderPipeline().empty());
}

TEST_F(DeviceClockTest, OverrideAndCalendarArithmetic) {
    DateTime leap{2024, 2, 28, 23, 59, 30};
    DeviceClock::SetNow(leap);
    EXPECT_EQ(DeviceClock::Now(), leap);
    // An empty value removes the override and brings back the real clock, so only a lower bound
    // for the year can be checked.
    DeviceClock::SetNow(std::nullopt);
    EXPECT_GE(DeviceClock::Now().year, 2024);

    // 30 + 31 = 61 seconds cross midnight by one second, and 2024 has a 29 February to land on.
    EXPECT_EQ(leap.AddSeconds(31), (DateTime{2024, 2, 29, 0, 0, 1}));
    EXPECT_EQ((DateTime{2023, 12, 31, 23, 0, 0}).AddSeconds(3600), (DateTime{2024, 1, 1, 0, 0, 0}));
    // The leap day lies between the two dates; in a common year the difference would be 1.
    EXPECT_EQ((DateTime{2024, 3, 1}).DayNumber() - (DateTime{2024, 2, 28}).DayNumber(), 2);
    EXPECT_EQ((DateTime{1970, 1, 1}).DayNumber(), 0);
    // Noon on the day before the epoch is 12 * 3600 = 43200 seconds early. On the way back the day
    // has to be rounded down to -1; rounding towards zero would give 1 January 1970.
    EXPECT_EQ((DateTime{1969, 12, 31, 12, 0, 0}).SecondsSinceEpoch(), -43200);
    EXPECT_EQ(DateTime::FromSecondsSinceEpoch(-43200), (DateTime{1969, 12, 31, 12, 0, 0}));

    EXPECT_EQ(leap.ToString(), "2024-02-28T23:59:30");
    EXPECT_EQ(DateTime::Parse("2024-02-28T23:59:30"), leap);
    // In order: a day that does not exist in 2023, month 13, a space for the "T", missing leading
    // zeros, empty text and hour 24.
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01 00:00:00",
                            "2024-1-1T0:0:0", "", "2024-01-01T24:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST_F(UrlOpenerTest, PassesAllowedLinksAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // Takes the place of starting a process, so the arguments can be compared and nothing is
    // opened.
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The schemes are accepted in upper case too. The last link has characters that a shell would
    // act on; it must arrive unchanged as a single argument.
    for (const char* url : {"https://example.com/privacy?x=1&y=2", "http://example.com",
                            "HTTPS://EXAMPLE.COM", "mailto:support@example.com?subject=Hi%20there",
                            "market://details?id=com.x.y", "https://example.com/grüße;$(rm)"}) {
        launched.clear();
        EXPECT_TRUE(UrlOpener::Open(url)) << url;
        // Stops the test when nothing was launched, because the next line reads the first entry.
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(UrlOpenerTest, RefusesOtherSchemesAndSplittableText) {
    int launches = 0;
    // Reports success, so a false from Open can only come from the refusal and not from a failed
    // launch.
    UrlOpener::SetLauncher([&](const std::vector<std::string>&) { return ++launches, true; });
    // Besides other schemes, the list has text that a program could take for an option, links with
    // no target after the scheme, and spaces, tabs or line breaks that could split one argument
    // into several.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "--help",
                            "-https://x", "example.com", "", "https:", "https:/x",
                            "mailto:", "https://example.com/a b", "https://example.com\t--new-window",
                            "https://x\n--y", "https://x\r", "smb://host/share", "intent://x"}) {
        // A new capture for each link, so a warning about an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UrlOpener] Refused")) << url;
        EXPECT_FALSE(log.Contains("\n")) << "control characters must not reach the log";
    }
    EXPECT_EQ(launches, 0);
}

TEST_F(UrlOpenerTest, FailedLaunchIsReported) {
    UrlOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    // The link itself is acceptable, so both the false and the warning stem from the launcher's
    // failure.
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not start"));
}
