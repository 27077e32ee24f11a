/*
 * Checks how a plain "name=value" text becomes the scrambled key asset, and what is said about bad
 * input. Write returns the JSON text and collects problems, Save puts a text on disk, and Plain
 * undoes the scrambling so that the tests can compare values. One test sends the text through the
 * content loader to show that the game reads the same keys back. Several tests plant a marker word
 * in the input and require that no problem message contains it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/EngineContext.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/foundation/keys/KeyStoreTypes.h"
#include "game/foundation/keys/SecureAssetString.h"
#include "tests/support/TempDirectory.h"
#include "tools/keystore/KeyStoreWriter.h"

namespace {
// Decodes the hex text in savedValue and combines it with the savedKey stored beside it; both are
// needed to get the value back.
std::string Plain(const nlohmann::json& secure) {
    return SecureAssetString(SecureAssetString::FromHex(secure["savedValue"].get<std::string>()),
                             secure["savedKey"].get<int32_t>())
        .GetValue();
}
}  // namespace

TEST(KeyStoreWriterTest, ScramblesEveryGivenValueAndLeavesTheRestEmpty) {
    std::vector<std::string> problems;
    // The input covers the accepted forms: a comment, spaces around the equals sign, a blank line,
    // a Windows line end, a letter outside ASCII, and a value that itself contains an equals sign.
    // Only the first one separates name from value.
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
    // Services absent from the input still have their entries, and these read back as empty text.
    EXPECT_EQ(Plain(asset["appsFlyer"]["key"]), "");
    EXPECT_EQ(Plain(asset["noAds"]["iOSKey"]), "");
    EXPECT_EQ(text.find("sdk-key"), std::string::npos);  // nothing plain in the asset
    std::vector<std::string> fields;
    for (auto it = asset.begin(); it != asset.end(); ++it) fields.push_back(it.key());
    // All eight services are written, although the input names only three of them.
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
    // Each faulty line carries the word "secret" in its text, so one search over the messages
    // covers all three.
    for (const std::string& p : problems) EXPECT_EQ(p.find("secret"), std::string::npos) << p;
}

TEST(KeyStoreWriterTest, WrittenAssetLoadsThroughTheContentLoader) {
    engine::RegisterEngineTypes();
    // The loader can create a KeyManager from the "class" entry only after this registration.
    RegisterKeyStoreTypes();
    std::vector<std::string> problems;
    const std::string text = KeyStoreWriter::Write("appsFlyer=dev-key\nflurry.android=fa\n", problems);
    const test::TempDirectory directory;
    const std::filesystem::path& root = directory.Path();
    std::filesystem::create_directories(root / "resources/KeyManagement");
    std::ofstream(root / "resources/KeyManagement/KeyManager.json") << text;
    // The root must point at the temporary folder before the load below, which takes a path
    // relative to it.
    engine::ContentRoot::Set(root);
    engine::EngineContext context;  // loads from this folder only

    std::string whyNot;
    auto* keys = engine::AssetDatabase::Load<KeyManager>("resources/KeyManagement/KeyManager.json", &whyNot);
    EXPECT_EQ(whyNot, "");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->AppsFlyer().Key(), "dev-key");
    EXPECT_EQ(keys->Flurry().androidKey.GetValue(), "fa");

    // The root is process-wide, so it is cleared again and does not keep naming this test's
    // folder.
    engine::ContentRoot::Set({});
}

// Lines that are not ours may be secrets pasted in the wrong place: no message repeats their text.
TEST(KeyStoreWriterTest, UnrecognisedLinesNeverEchoTheirText) {
    // Each input has SECRET where a different kind of mistake would leave it: as a name, without
    // an equals sign, among spaces, as a repeated value, and between unprintable bytes.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"secret as a name", "sk_live_SECRETVALUE=x\n"},
        {"secret without equals", "SECRETVALUE\n"},
        {"secret name with spaces", "  my SECRETVALUE token = 1 \n"},
        {"secret after a known name", "appsFlyer=a\nappsFlyer=SECRETVALUE\n"},
        {"binary", "\x01\x02SECRETVALUE\xff=\n"},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::string> problems;
        KeyStoreWriter::Write(input, problems);
        EXPECT_FALSE(problems.empty());
        // Searches for the shorter SECRET and not the whole SECRETVALUE, so a message that repeats
        // only part of the text is caught too.
        for (const std::string& p : problems) EXPECT_EQ(p.find("SECRET"), std::string::npos) << p;
    }
}

TEST(KeyStoreWriterTest, AnInputWithoutKeysIsRefused) {
    // A name with an empty value counts as no key, so the last input is refused like an empty one.
    for (const char* input : {"", "\n\n", "# only a comment\n", "appsFlyer=\n"}) {
        SCOPED_TRACE(input);
        std::vector<std::string> problems;
        KeyStoreWriter::Write(input, problems);
        // Exactly one problem is wanted; the condition in the message avoids reading problems[0]
        // when there is none.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find("no keys"), std::string::npos);
    }
}

TEST(KeyStoreWriterTest, TheStoreIsWrittenPrivateAndAFailedWriteKeepsTheOldOne) {
    const test::TempDirectory directory;
    const std::filesystem::path& root = directory.Path();
    const std::string store = (root / "KeyManager.json").string();
    // The old store begins with mode 0644, so the later 0600 shows that Save does not keep the
    // permissions of the file it replaces.
    std::ofstream(store) << "old";
    ::chmod(store.c_str(), 0644);
    std::string problem;
    ASSERT_TRUE(KeyStoreWriter::Save(store, "new", problem)) << problem;
    struct stat st {};
    ASSERT_EQ(::stat(store.c_str(), &st), 0);
    // The mask 0777 keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A folder where the temporary file would go: the write fails and the store stays.
    std::filesystem::create_directory(store + ".tmp");
    EXPECT_FALSE(KeyStoreWriter::Save(store, "newer", problem));
    EXPECT_NE(problem.find("cannot write"), std::string::npos);
    std::ifstream in(store);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Still the text of the first Save: the failed one left neither "newer" nor a truncated file.
    EXPECT_EQ(text, "new");
}
