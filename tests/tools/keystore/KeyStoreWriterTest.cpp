#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/foundation/keys/KeyStoreTypes.h"
#include "game/foundation/keys/SecureAssetString.h"
#include "tools/keystore/KeyStoreWriter.h"

namespace {
std::string Plain(const nlohmann::json& secure) {
    return SecureAssetString(SecureAssetString::FromHex(secure["savedValue"].get<std::string>()),
                             secure["savedKey"].get<int32_t>())
        .GetValue();
}
}  // namespace

TEST(KeyStoreWriterTest, ScramblesEveryGivenValueAndLeavesTheRestEmpty) {
    std::vector<std::string> problems;
    const std::string text = KeyStoreWriter::Write(
        "# service keys\n"
        "appLovinSDK = sdk-key-Ü\n"
        "\n"
        "flurry.android=fa\n"
        "flurry.ios=fi\r\n"
        "appStoreAppId=id123=with-equals\n",
        problems);
    EXPECT_TRUE(problems.empty());
    auto document = nlohmann::json::parse(text);
    EXPECT_EQ(document["class"], "KeyManager");
    EXPECT_EQ(document.size(), 2u);  // "class" and "fields", the data-asset form
    auto& asset = document["fields"];
    EXPECT_EQ(Plain(asset["appLovinSDK"]["key"]), "sdk-key-Ü");
    EXPECT_EQ(Plain(asset["flurry"]["androidKey"]), "fa");
    EXPECT_EQ(Plain(asset["flurry"]["iOSKey"]), "fi");
    EXPECT_EQ(Plain(asset["appStoreAppId"]["key"]), "id123=with-equals");
    EXPECT_EQ(Plain(asset["appsFlyer"]["key"]), "");
    EXPECT_EQ(Plain(asset["noAds"]["iOSKey"]), "");
    EXPECT_EQ(text.find("sdk-key"), std::string::npos);  // nothing plain in the asset
    std::vector<std::string> fields;
    for (auto it = asset.begin(); it != asset.end(); ++it) fields.push_back(it.key());
    EXPECT_EQ(fields.size(), 8u);
}

TEST(KeyStoreWriterTest, ProblemsNameTheLineButNeverTheValue) {
    std::vector<std::string> problems;
    KeyStoreWriter::Write("flurry=secret-one\nappsFlyer=a\nappsFlyer=secret-two\nno equals secret-three\n",
                          problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("line 1"), std::string::npos);
    EXPECT_NE(problems[0].find("\"flurry\""), std::string::npos);
    EXPECT_NE(problems[1].find("given twice"), std::string::npos);
    EXPECT_NE(problems[2].find("line 4"), std::string::npos);
    for (const std::string& p : problems) EXPECT_EQ(p.find("secret"), std::string::npos) << p;
}

TEST(KeyStoreWriterTest, WrittenAssetLoadsThroughTheContentLoader) {
    engine::RegisterEngineTypes();
    RegisterKeyStoreTypes();
    std::vector<std::string> problems;
    const std::string text = KeyStoreWriter::Write("appsFlyer=dev-key\nflurry.android=fa\n", problems);
    std::string pattern = (std::filesystem::temp_directory_path() / "splat-keystore-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "resources/KeyManagement");
    std::ofstream(root / "resources/KeyManagement/KeyManager.json") << text;
    engine::ContentRoot::Set(root);
    engine::AssetDatabase::UnloadAll();

    std::string whyNot;
    auto* keys = engine::AssetDatabase::Load<KeyManager>("resources/KeyManagement/KeyManager.json", &whyNot);
    EXPECT_EQ(whyNot, "");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->AppsFlyer().Key(), "dev-key");
    EXPECT_EQ(keys->Flurry().androidKey.GetValue(), "fa");

    engine::ContentRoot::Set({});
    engine::AssetDatabase::UnloadAll();
    std::filesystem::remove_all(root);
}
