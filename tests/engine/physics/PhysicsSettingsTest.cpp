/*
 * Turns JSON text into temporary files, loads them with PhysicsSettings::Load and checks both the
 * values that come back and the warnings that were logged. The fixture writes the text and returns
 * its path, while one log capture listens for the whole test. A complete valid file, a table of
 * damaged ones and the project's default file are tried in turn.
 */
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace engine;

class PhysicsSettingsTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        // The counter gives each call within a test its own file name, so a loop over cases never
        // reads the text of an earlier case.
        std::filesystem::path path = dir_ / ("physics_settings_" + std::to_string(counter_++) + ".json");
        // The stream is a temporary that dies at the end of this statement, which flushes and
        // closes the file before Load opens it.
        std::ofstream(path) << text;
        return path;
    }
    LogCapture log_;

private:
    test::TempDirectory dir_;
    int counter_ = 0;
};

TEST_F(PhysicsSettingsTest, ReadsEveryField) {
    PhysicsSettings s = PhysicsSettings::Load(Write(R"({"physics": {
        "gravity": [0, -20, 1], "fixedDeltaTime": 0.01, "sleepThreshold": {"linear": 0.2, "angular": 0.3},
        "queriesHitTriggers": false, "ignoreLayerCollisions": [[8, 9], [10, 10]]}})"));
    EXPECT_EQ(s.gravity, Vector3(0, -20, 1));
    EXPECT_FLOAT_EQ(s.fixedDeltaTime, 0.01f);
    EXPECT_FLOAT_EQ(s.sleepLinearSpeed, 0.2f);
    EXPECT_FLOAT_EQ(s.sleepAngularSpeed, 0.3f);
    EXPECT_FALSE(s.queriesHitTriggers);
    EXPECT_FALSE(s.LayersCollide(8, 9));
    EXPECT_FALSE(s.LayersCollide(9, 8)) << "the matrix stays symmetric";
    EXPECT_FALSE(s.LayersCollide(10, 10));
    // Layers 8 and 10 both appear in the ignored pairs but never together, so they must still
    // collide.
    EXPECT_TRUE(s.LayersCollide(8, 10));
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(PhysicsSettingsTest, BadFieldsKeepTheirDefaultsAndAreReportedWithTheirPath) {
    struct Case {
        const char* json;
        const char* reported;
    };
    Case cases[] = {
        {R"({"physics": {"gravity": [0, -9]}})", "physics.gravity"},
        {R"({"physics": {"fixedDeltaTime": -1}})", "physics.fixedDeltaTime"},
        {R"({"physics": {"sleepThreshold": 3}})", "physics.sleepThreshold"},
        {R"({"physics": {"sleepThreshold": {"linear": "fast"}}})", "physics.sleepThreshold.linear"},
        {R"({"physics": {"queriesHitTriggers": 1}})", "physics.queriesHitTriggers"},
        {R"({"physics": {"ignoreLayerCollisions": [[1, 2], [3, 40]]}})", "physics.ignoreLayerCollisions[1]"},
        {R"({"physics": []})", "physics must be an object"},
        {R"({"physics": )", "is not a JSON object"},
    };
    PhysicsSettings defaults;
    for (const Case& c : cases) {
        // The capture outlives a single case; without this, a warning from an earlier case could
        // satisfy a later check.
        log_.Clear();
        PhysicsSettings s = PhysicsSettings::Load(Write(c.json));
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, c.reported)) << c.json;
        EXPECT_EQ(s.gravity, defaults.gravity) << c.json;
        EXPECT_EQ(s.fixedDeltaTime, defaults.fixedDeltaTime) << c.json;
        EXPECT_EQ(s.sleepLinearSpeed, defaults.sleepLinearSpeed) << c.json;
        EXPECT_EQ(s.queriesHitTriggers, defaults.queriesHitTriggers) << c.json;
        // For the [3, 40] case this shows that the rejected pair leaves layer 3 untouched.
        EXPECT_TRUE(s.LayersCollide(3, 3)) << c.json;
    }
}

TEST_F(PhysicsSettingsTest, TheProjectFileLoadsCleanly) {
    PhysicsSettings s = PhysicsSettings::Load(AppInfo::DefaultProjectFile());
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
    EXPECT_LT(s.gravity.y, 0);
}

}  // namespace
