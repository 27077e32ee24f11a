/*
 * Checks a string type that keeps its text as scrambled UTF-16 units plus an integer key, and the
 * platform-dependent keys built on it. The string tests work on plain values. The later ones set
 * the running platform, the editor flag or the asset finder, which is engine state, so they use
 * the context fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/foundation/keys/SecureAssetString.h"
#include "tests/support/ContextTest.h"

using engine::Platform;
using engine::RuntimePlatform;

TEST(SecureAssetStringTest, RoundTripsAnyText) {
    // The text with a nul passes its length, 10, because a std::string built from a bare literal
    // would stop after "nul".
    const std::vector<std::string> texts = {
        "",
        "ab12-CD34_ef56",
        "Grüße, 日本語, ещё",
        "emoji \xF0\x9F\x8E\xAF and \xF0\x9F\x92\xA5",  // outside the 16-bit range: surrogate pairs
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
    };
    for (const std::string& text : texts) {
        SecureAssetString s(text);
        EXPECT_EQ(s.GetValue(), text);
        EXPECT_EQ(static_cast<std::string>(s), text);
        // Scrambled units are only readable with the key they were saved with, so a copy is built
        // from both.
        EXPECT_EQ(SecureAssetString(s.SavedValue(), s.SavedKey()).GetValue(), text);
        EXPECT_EQ(SecureAssetString(SecureAssetString::FromHex(SecureAssetString::ToHex(s.SavedValue())),
                                    s.SavedKey())
                      .GetValue(),
                  text);
    }
    // One stored unit per UTF-16 unit of the plain text.
    EXPECT_EQ(SecureAssetString("Grüße").SavedValue().size(), 5u);
    // One emoji outside the 16-bit range takes two UTF-16 units, so two are stored.
    EXPECT_EQ(SecureAssetString("\xF0\x9F\x8E\xAF").SavedValue().size(), 2u);
}

TEST(SecureAssetStringTest, StoredTextIsScrambledAndFreshEachTime) {
    SecureAssetString a("service-key-123");
    std::u16string plain(u"service-key-123");
    EXPECT_NE(a.SavedValue(), plain);
    std::u16string previous = a.SavedValue();
    for (int i = 0; i < 200; ++i) {
        a.SetValue("service-key-123");
        // Setting the same text again must change the stored form. Only neighbours are compared,
        // so an older form may come back.
        EXPECT_NE(a.SavedValue(), previous);
        EXPECT_EQ(a.GetValue(), "service-key-123");
        EXPECT_GE(a.SavedKey(), 0);
        previous = a.SavedValue();
    }
}

TEST(SecureAssetStringTest, AppendAndMalformedInput) {
    SecureAssetString s("abc");
    s.AppendValue("déf");
    EXPECT_EQ(s.GetValue(), "abcdéf");
    // A byte that is not valid UTF-8 is replaced, and the text around it is kept.
    EXPECT_EQ(SecureAssetString("bad \xff byte").GetValue(), "bad \xEF\xBF\xBD byte");  // U+FFFD
    engine::LogCapture log;
    // Five digits do not fill whole units of four, and "zz" is not hex. Either way the result is
    // empty and one warning is logged.
    EXPECT_TRUE(SecureAssetString::FromHex("12345").empty());
    EXPECT_TRUE(SecureAssetString::FromHex("12zz").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    // Each unit is four hex digits, highest first: 0041 is 'A'.
    EXPECT_EQ(SecureAssetString::FromHex("00410042"), u"AB");
}

using KeyPairTest = test::ContextTest;
using KeyManagerTest = test::ContextTest;

TEST_F(KeyPairTest, MobileKeysFollowThePlatform) {
    MobileKeyPair pair;
    pair.androidKey.SetValue("android-key");
    pair.iOSKey.SetValue("ios-key");
    UniversalKey universal;
    universal.key.SetValue("everywhere");
    struct Case {
        RuntimePlatform platform;
        bool editor;
        const char* expected;
    };
    // The editor flag outranks the platform: Android gives its key on a device but an empty one in
    // the editor. The universal key ignores both.
    const Case cases[] = {{RuntimePlatform::Android, false, "android-key"},
                          {RuntimePlatform::IOS, false, "ios-key"},
                          {RuntimePlatform::Desktop, false, ""},
                          {RuntimePlatform::Android, true, ""},
                          {RuntimePlatform::IOS, true, ""}};
    for (const Case& c : cases) {
        Platform::SetRunning(c.platform);
        Platform::SetEditor(c.editor);
        EXPECT_EQ(pair.Key(), c.expected);
        EXPECT_EQ(universal.Key(), "everywhere");
    }
}

TEST_F(KeyManagerTest, FoundThroughItsAssetSingleton) {
    auto keys = std::make_unique<KeyManager>();
    // The finder hands out a raw pointer while `keys` keeps ownership, so `keys` has to live
    // through the lookups below.
    AssetLookup::SetFinder([&](const engine::TypeInfo&) { return std::vector<engine::Asset*>{keys.get()}; });
    ASSERT_EQ(KeyManager::Instance(), keys.get());
    EXPECT_EQ(KeyManager::Instance()->AppLovinSDK().Key(), "");  // unset: not configured
    EXPECT_EQ(KeyManager::ResourcesFolder, "KeyManagement");
}
