#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/foundation/keys/KeyStoreTypes.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {
// The key store as the game finds it: among the packaged resources, through the content loader.
// Each test runs in an engine context of its own: nothing loaded or cached in one reaches the next.
class KeyManagerResourcesTest : public test::ContextTest {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterKeyStoreTypes();
    }
    void TearDown() override {
        ContextTest::TearDown();
        engine::ContentRoot::Set({});
    }
    /// A content folder of its own holding key stores at `paths`, each with the ad SDK key `sdkKey`.
    void UseContent(const std::vector<std::string>& paths, const std::string& sdkKey) {
        folder_.emplace();
        const fs::path& root = folder_->Path();
        SecureAssetString scrambled(sdkKey);
        nlohmann::json secure{{"savedValue", SecureAssetString::ToHex(scrambled.SavedValue())},
                              {"savedKey", scrambled.SavedKey()}};
        nlohmann::json document{{"class", "KeyManager"}, {"fields", {{"appLovinSDK", {{"key", secure}}}}}};
        for (const std::string& path : paths) {
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << document.dump(2);
        }
        engine::ContentRoot::Set(root);
    }

private:
    std::optional<test::TempDirectory> folder_;
};
}  // namespace

// The shipped store configures only the local ad network (sdk/ads), whose keys are no secrets.
TEST_F(KeyManagerResourcesTest, ShippedStoreConfiguresOnlyTheLocalAdNetwork) {
    KeyManager* keys = KeyManager::Instance();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->ContentPath(), "resources/KeyManagement/KeyManager.json");
    engine::Platform::SetRunning(engine::RuntimePlatform::Android);
    for (const UniversalKey* key : {&keys->AppsFlyer(), &keys->AppStoreAppId()}) EXPECT_EQ(key->Key(), "");
    EXPECT_EQ(keys->Flurry().Key(), "");
    EXPECT_EQ(keys->AppLovinSDK().Key(), "local-test-sdk-key");
    EXPECT_EQ(keys->AppLovinInterstitial().Key(), "local-interstitial-android");
    EXPECT_EQ(keys->AppLovinRewarded().Key(), "local-rewarded-android");
    engine::Platform::SetRunning(engine::RuntimePlatform::IOS);
    EXPECT_EQ(keys->AppLovinInterstitial().Key(), "local-interstitial-ios");
    EXPECT_EQ(keys->AppLovinRewarded().Key(), "local-rewarded-ios");
}

TEST_F(KeyManagerResourcesTest, ScrambledValueReadsBackFromAnyFolder) {
    UseContent({"resources/Elsewhere/Deep/Store.json"}, "sdk-Ü-1");
    ASSERT_NE(KeyManager::Instance(), nullptr);
    EXPECT_EQ(KeyManager::Instance()->AppLovinSDK().Key(), "sdk-Ü-1");
}

TEST_F(KeyManagerResourcesTest, TwoStoresMeanNoneOnEveryAccess) {
    UseContent({"resources/KeyManagement/KeyManager.json", "resources/Copy/KeyManager.json"}, "x");
    engine::LogCapture log;
    EXPECT_EQ(KeyManager::Instance(), nullptr);
    EXPECT_EQ(KeyManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2 assets of class KeyManager"));
}

TEST_F(KeyManagerResourcesTest, NoStoreMeansNone) {
    UseContent({}, "");
    EXPECT_EQ(KeyManager::Instance(), nullptr);
}
