// Haptic types, their patterns from content, playing them over time, and the game-facing facade.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/drivers/sdl_haptics/HapticPatternPlayer.h"
#include "engine/drivers/sdl_haptics/SdlHapticsServer.h"
#include "engine/platform/Haptics.h"
#include "engine/servers/null/NullHapticsServer.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::HapticPattern;
using engine::HapticPatternSet;
using engine::HapticPulse;
using engine::HapticType;

// Goes over AllHapticTypes, so a type added there is covered without editing the test. Converting
// to a name and back must give the same type, which also rules out two types sharing one name.
TEST(HapticTypes, NamesRoundTrip) {
    for (HapticType type : engine::AllHapticTypes)
        EXPECT_EQ(engine::HapticTypeFromName(engine::HapticTypeName(type)), type);
    // A name outside the set must give an empty result instead of falling back to some type.
    EXPECT_FALSE(engine::HapticTypeFromName("Buzz"));
}

// Loads the default pattern file and compares every ordered pair of types. Each duration must lie
// strictly between 0 and 0.5 seconds, so an empty pattern fails as well as a long one.
TEST(HapticPatterns, EveryTypeFeelsDifferentAndShort) {
    auto set = HapticPatternSet::Load(HapticPatternSet::DefaultFile());
    ASSERT_TRUE(set);
    for (HapticType a : engine::AllHapticTypes) {
        EXPECT_GT(set->Of(a).Duration(), 0.0f) << engine::HapticTypeName(a);
        EXPECT_LT(set->Of(a).Duration(), 0.5f) << engine::HapticTypeName(a);
        for (HapticType b : engine::AllHapticTypes)
            if (a != b) {
                EXPECT_NE(set->Of(a), set->Of(b))
                    << engine::HapticTypeName(a) << " vs " << engine::HapticTypeName(b);
            }
    }
    // Impacts grow with their weight.
    auto strength = [&](HapticType t) { return set->Of(t).pulses[0].low + set->Of(t).pulses[0].high; };
    // Strength is low plus high of the first pulse alone, so a change to later pulses does not
    // affect this order. Equal strengths fail too.
    EXPECT_LT(strength(HapticType::LightImpact), strength(HapticType::MediumImpact));
    EXPECT_LT(strength(HapticType::MediumImpact), strength(HapticType::HeavyImpact));
}

TEST(HapticPatterns, BadFilesAreReportedWithTheirField) {
    struct Case {
        std::string text;
        std::string field;
    };
    // Six of the seven types, without the outer braces and without HeavyImpact. Each case below
    // closes the object as it is or appends its own HeavyImpact entry, so that entry is the only
    // possible fault.
    const std::string complete =
        R"("Selection":[{"high":0.3,"seconds":0.01}],"Success":[{"high":0.3,"seconds":0.01}],)"
        R"("Warning":[{"high":0.3,"seconds":0.01}],"Failure":[{"high":0.3,"seconds":0.01}],)"
        R"("LightImpact":[{"high":0.3,"seconds":0.01}],"MediumImpact":[{"high":0.3,"seconds":0.01}])";
    // The second member is the path the warning has to name. A value out of range points at the
    // member, as low = 2 does with HeavyImpact[0].low, while a pulse lacking its seconds or any
    // strength is reported as the whole pulse, HeavyImpact[0].
    const std::vector<Case> cases = {
        {"not json", "(file)"},
        {"{}", "Selection"},
        {"{" + complete + "}", "HeavyImpact"},
        {"{" + complete + R"(,"HeavyImpact":[{"low":2,"seconds":0.01}]})", "HeavyImpact[0].low"},
        {"{" + complete + R"(,"HeavyImpact":[{"low":1}]})", "HeavyImpact[0]"},
        {"{" + complete + R"(,"HeavyImpact":[{"seconds":0.02}]})", "HeavyImpact[0]"},
        {"{" + complete + R"(,"HeavyImpact":["hard"]})", "HeavyImpact[0]"},
    };
    test::TempDirectory dir;
    std::filesystem::path file = dir / "haptics.json";
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file. Opening it also truncates the previous case's text.
        std::ofstream(file) << c.text;
        // A fresh capture for each case keeps an earlier warning from satisfying the check.
        engine::LogCapture log;
        EXPECT_FALSE(HapticPatternSet::Load(file)) << c.text;
        // The colons on both sides make the match exact: HeavyImpact[0] cannot pass on a message
        // about HeavyImpact[0].low.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string(": ") + c.field + ":")) << c.text;
    }
}

TEST(HapticPatternPlayer, PulsesStartOnTheirBeatAndANewPatternReplacesTheOld) {
    std::vector<std::pair<double, HapticPulse>> felt;
    double now = 0;
    // The callback reads now by reference, so each pulse is stamped with the simulated time of the
    // Start or Update call that fired it.
    engine::HapticPatternPlayer player([&](const HapticPulse& p) { felt.push_back({now, p}); });
    // The second pulse is due after the first one's length plus its pause: 0.03 + 0.07 = 0.10 s.
    HapticPattern twice{{{0.5f, 0, 0.03f, 0.07f}, {1, 0, 0.04f, 0}}};
    HapticPattern tick{{{0, 0.3f, 0.01f, 0}}};

    // Start itself fires the first pulse, which is why felt[0] is stamped 0.0 although the first
    // Update comes at 0.01.
    player.Start(twice, now);
    for (now = 0.01; now < 0.5; now += 0.01) player.Update(now);
    ASSERT_EQ(felt.size(), 2u);
    EXPECT_DOUBLE_EQ(felt[0].first, 0.0);
    // Updates come every 10 ms and the summed time may land just under 0.10, so the pulse may fire
    // one update late. The tolerance of 0.011 allows for that.
    EXPECT_NEAR(felt[1].first, 0.10, 0.011);
    EXPECT_EQ(felt[1].second, twice.pulses[1]);
    EXPECT_FALSE(player.IsPlaying());

    felt.clear();
    now = 1.0;
    player.Start(twice, now);
    player.Start(tick, now);
    for (now = 1.01; now < 1.5; now += 0.01) player.Update(now);
    ASSERT_EQ(felt.size(), 2u);  // the first pulse of `twice`, then the tick; the rest of `twice` is dropped
    EXPECT_EQ(felt[1].second, tick.pulses[0]);
}

// Each pulse must be scheduled from when the previous one really fired, not from the start of the
// pattern.
TEST(HapticPatternPlayer, AStalledFrameDoesNotFireThePatternAllAtOnce) {
    std::vector<double> felt;
    double now = 0;
    engine::HapticPatternPlayer player([&](const HapticPulse&) { felt.push_back(now); });
    player.Start(HapticPattern{{{1, 0, 0.03f, 0.05f}, {1, 0, 0.03f, 0.05f}, {1, 0, 0.03f, 0}}}, now);
    now = 1.0;  // a long stall
    player.Update(now);
    // A second update at the same instant must fire nothing: one pulse came from Start and one
    // from the first late update, which makes two.
    player.Update(now);
    EXPECT_EQ(felt.size(), 2u);
    for (now = 1.01; now < 1.2; now += 0.01) player.Update(now);
    ASSERT_EQ(felt.size(), 3u);
    // The late pulse fired at 1.0, so the third is due near 1.08. The bound sits a little below
    // 0.08 to absorb rounding.
    EXPECT_GT(felt[2] - felt[1], 0.075);  // the full 80 ms beat after the late pulse
}

class HapticsFacadeTest : public test::WorldTest {};

TEST_F(HapticsFacadeTest, TypesReachTheInstalledServerInOrder) {
    engine::Haptics::Play(HapticType::Success);  // no server yet: nothing, and no failure
    // Install takes ownership and returns the installed server by reference. The downcast holds
    // because the object passed in is a NullHapticsServer.
    auto& server = static_cast<engine::NullHapticsServer&>(
        engine::Haptics::Install(App(), std::make_unique<engine::NullHapticsServer>()));
    for (HapticType t :
         {HapticType::HeavyImpact, HapticType::Selection, HapticType::HeavyImpact, HapticType::Failure})
        engine::Haptics::Play(t);
    // The repeated HeavyImpact must appear twice, so requests are neither merged nor reordered.
    EXPECT_EQ(server.Played(), (std::vector<HapticType>{HapticType::HeavyImpact, HapticType::Selection,
                                                        HapticType::HeavyImpact, HapticType::Failure}));
}

TEST_F(HapticsFacadeTest, TheServerGoesWithTheApplication) {
    engine::Haptics::Install(App(), std::make_unique<engine::NullHapticsServer>());
    // Making a new world must drop the server installed for the earlier application. Play is then
    // called once more to show that it does nothing without a server.
    MakeWorld({});
    EXPECT_EQ(engine::Haptics::Server(), nullptr);
    engine::Haptics::Play(HapticType::LightImpact);
}

TEST(HapticsServerFactory, WithoutADeviceHapticsAreRecordedNotFelt) {
    // The capture has to exist before the factory runs, because the message counted below is
    // logged while the server is being created.
    engine::LogCapture log;
    std::unique_ptr<engine::HapticsServer> server = engine::CreateHapticsServer();
    ASSERT_TRUE(server);
    if (server->IsAvailable()) GTEST_SKIP() << "this machine has a rumble device";
    EXPECT_NE(dynamic_cast<engine::NullHapticsServer*>(server.get()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
}

}  // namespace
