/*
 * Pins down how the game state and settings sets persist: the exact JSON text under their
 * preference keys, the defaults, when a change is announced and written, and how damaged text is
 * handled. A test typically gets savables through GameState::Default() or GameSettings::Default(),
 * changes them, then inspects the raw text with Stored or calls Restart and reads the values back.
 * To test loading, it plants text with Prefs::SetString and restarts so that new sets have to
 * parse it. The fixture's directory outlives Restart, while the context and the event recorder are
 * replaced by it, so savables obtained earlier do not belong to the new sets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Prefs.h"
#include "game/foundation/save/Savables.h"
#include "game/foundation/save/SavedValues.h"
#include "tests/support/ContextTest.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDirectory.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {
// Every test starts as a fresh install in a data directory of its own.
class SaveSystemTest : public test::ContextTest {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        changes.reset();  // its subscription belongs to the context that ends here
        ContextTest::TearDown();
    }
    // As if the app quit and started again (a fresh engine context): the store is flushed and read back
    // from disk, the sets are created anew.
    void Restart() {
        // Saving has to come first: the new context sees what is on disk, so values still held in
        // memory would be lost when the old one ends.
        Prefs::Save();
        changes.reset();
        ContextTest::Restart();
        Start();
    }
    // The fallback text tells a missing key apart from one that holds an empty string.
    static std::string Stored(const char* key) { return Prefs::GetString(key, "<absent>"); }

    // Lives as long as the test object, so the contexts before and after a Restart work on the
    // same files.
    test::TempDirectory dir;
    std::optional<test::EventRecorder<SavableChanged>> changes;  // SavableChanged in this context

private:
    void Start() {
        // Runs for the first context and again after each restart, because a fresh context has to
        // be pointed at this test's directory before anything is read from the store.
        engine::Platform::SetDataDirectory(dir.Path());
        changes.emplace();
    }
};
}  // namespace

TEST_F(SaveSystemTest, DocumentTextIsExact) {
    // The level index is obtained before the currency, and the expected text lists them in that
    // same order.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(1);
    GameState::Default().Get<CurrencySavable>()->SetValue(120);
    EXPECT_EQ(Stored("DefaultGameState"),
              "[\n"
              "  {\n"
              "    \"$type\": \"LevelIndexSavable, SplatDuel\",\n"
              "    \"Value\": 1\n"
              "  },\n"
              "  {\n"
              "    \"$type\": \"CurrencySavable, SplatDuel\",\n"
              "    \"Value\": 120\n"
              "  }\n"
              "]");
    GameState::Default().Get<CollectionSavable>()->Unlock("Hat(Red)");
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue("Hat \"Red\"");
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    const std::string text = Stored("DefaultGameState");
    // A collection stores its ids as keys of a "Dictionary" object with true as the value, where
    // the simple savables have a "Value".
    EXPECT_NE(text.find("  {\n    \"$type\": \"CollectionSavable, SplatDuel\",\n    \"Dictionary\": {\n"
                        "      \"Hat(Red)\": true\n    }\n  }"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Value\": \"Hat \\\"Red\\\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"$type\": \"PolicyAcceptedSavable, SplatDuel\",\n    \"Value\": true"),
              std::string::npos);
}

TEST_F(SaveSystemTest, FreshInstallDefaultsAndFirstWrite) {
    EXPECT_EQ(Stored("DefaultSettings"), "<absent>");
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());
    // Getting a savable that was not stored creates it and writes the document at once, default
    // value included. No SetValue call is needed.
    EXPECT_EQ(Stored("DefaultSettings"),
              "[\n  {\n    \"$type\": \"MusicSettingSavable, SplatDuel\",\n    \"Value\": true\n  }\n]");
    EXPECT_TRUE(GameSettings::Default().Get<AudioSettingSavable>()->Value());
    EXPECT_TRUE(GameSettings::Default().Get<VibrationsSettingSavable>()->Value());
    EXPECT_FALSE(GameSettings::Default().Get<DeveloperModeSavable>()->Value());
    EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<HPSavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<RewardProgressSavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value(), "");
    // An empty string is written out as a value of its own and not left out.
    EXPECT_NE(Stored("DefaultGameState").find("\"Value\": \"\""), std::string::npos);
    EXPECT_FALSE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Anything"));
    // Creating savables with their defaults wrote both documents, yet it does not count as a
    // change.
    EXPECT_EQ(changes->Count(), 0u);
}

TEST_F(SaveSystemTest, ChangeRaisesOnceAndRewritesBothDocuments) {
    // Both sets need a savable before the keys are dropped, otherwise the rewrite of the settings
    // document could not be recognised by its content.
    auto currency = GameState::Default().Get<CurrencySavable>();
    GameSettings::Default().Get<MusicSettingSavable>();
    // Drop both documents behind the sets' backs, to see which ones the change writes again.
    PreferenceStore::Shared().DeleteKey("DefaultGameState");
    PreferenceStore::Shared().DeleteKey("DefaultSettings");

    currency->SetValue(currency->Value());  // equal value: nothing
    EXPECT_EQ(changes->Count(), 0u);
    EXPECT_EQ(Stored("DefaultGameState"), "<absent>");

    currency->SetValue(55);
    ASSERT_EQ(changes->Count(), 1u);
    // The event carries the very object the set handed out, so a listener can compare it with a
    // savable it holds.
    EXPECT_EQ((*changes)[0].Savable, currency);
    EXPECT_NE(Stored("DefaultGameState").find("\"Value\": 55"), std::string::npos);
    // Only the currency changed, but the settings text is back as well: one change writes both
    // sets.
    EXPECT_NE(Stored("DefaultSettings").find("MusicSettingSavable"), std::string::npos);

    Restart();
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 55);
}

TEST_F(SaveSystemTest, ChangeInsideAHandlerIsWrittenAfterTheDelivery) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    struct Shop : Event<Shop> {};
    std::string seenInHandler;
    // The handler changes a savable and reads the stored text while the Shop event is still being
    // delivered. The lambda refers to locals of this test, so the listener is removed before they
    // go out of scope.
    auto h = EventHandler<Shop>::Bind(this, [&](const Shop&) {
        currency->SetValue(7);
        seenInHandler = Stored("DefaultGameState");
    });
    Shop::AddListener(h);
    Shop().Invoke();
    Shop::RemoveListener(h);
    // Inside the handler the text does not show the 7 yet. It is there once Invoke has returned,
    // so code running in a handler must not expect its own change in the store.
    EXPECT_EQ(seenInHandler.find("\"Value\": 7"), std::string::npos);
    EXPECT_NE(Stored("DefaultGameState").find("\"Value\": 7"), std::string::npos);
}

TEST_F(SaveSystemTest, UnknownTypeIsSkippedAndDroppedAtTheNextWrite) {
    // Three of the five elements can be loaded. The first has an unknown type name and the second
    // a known name with another module. The last shows that spaces around the type and module
    // names are ignored.
    Prefs::SetString("DefaultGameState", R"([
      {"$type": "RemovedSavable, SplatDuel", "Value": 3},
      {"$type": "CurrencySavable, OtherModule", "Value": 4},
      {"$type": "CurrencySavable, SplatDuel", "Value": 120, "Extra": [1, 2]},
      {"$type": "LevelIndexSavable, SplatDuel"},
      {"$type": " HPSavable ,  SplatDuel ", "Value": 2}
    ])");
    // The sets parse their text when they are created, so planted text takes effect through a
    // restart.
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(GameState::Default().Savables().size(), 3u);
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 120);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);  // no "Value": default
    EXPECT_EQ(GameState::Default().Get<HPSavable>()->Value(), 2);
    // Skipped elements are no damage: there is no warning, in contrast to the unreadable documents
    // in the next test.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_NE(Stored("DefaultGameState").find("RemovedSavable"), std::string::npos);  // nothing written yet

    GameState::Default().Get<CurrencySavable>()->SetValue(121);
    // A write produces the text from the loaded savables alone, so whatever was skipped on
    // loading, including the additional "Extra" member, disappears here.
    EXPECT_EQ(Stored("DefaultGameState").find("RemovedSavable"), std::string::npos);
    EXPECT_EQ(Stored("DefaultGameState").find("OtherModule"), std::string::npos);
    EXPECT_EQ(Stored("DefaultGameState").find("Extra"), std::string::npos);
}

TEST_F(SaveSystemTest, UnreadableDocumentIsKeptAsideAndTheSetStillWorks) {
    // One bad element makes the whole document unreadable. The number 3000000000 is valid JSON but
    // larger than 2147483647, the largest 32-bit int.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "[{\"$type\": \"CurrencySavable, SplatDuel\", \"Value\": 12"},
        {"not an array", R"({"$type": "CurrencySavable, SplatDuel", "Value": 12})"},
        {"text for a number", R"([{"$type": "CurrencySavable, SplatDuel", "Value": "12"}])"},
        {"number out of range", R"([{"$type": "CurrencySavable, SplatDuel", "Value": 3000000000}])"},
        {"fraction", R"([{"$type": "CurrencySavable, SplatDuel", "Value": 1.5}])"},
        {"number for a flag", R"([{"$type": "PolicyAcceptedSavable, SplatDuel", "Value": 1}])"},
        {"no type tag", R"([{"Value": 12}])"},
        {"element not an object", R"([12])"},
        {"dictionary not an object", R"([{"$type": "CollectionSavable, SplatDuel", "Dictionary": [true]}])"},
        {"dictionary entry of the wrong kind",
         R"([{"$type": "CollectionSavable, SplatDuel", "Dictionary": {"A": 1}}])"},
    };
    // An entry of another kind under the key (the store file itself is valid) is damage too.
    struct Entry {
        const char* name;
        // Plants the damaged entry under the state's key.
        std::function<void()> put;
        // What the copy kept aside must read as. For an int or float entry this is the number
        // turned into text, so 1.5f becomes "1.500000".
        std::string text;
    };
    std::vector<Entry> entries = {
        {"int entry", [] { Prefs::SetInt("DefaultGameState", 42); }, "42"},
        {"float entry", [] { Prefs::SetFloat("DefaultGameState", 1.5f); }, "1.500000"},
    };
    // The init capture gives the lambda its own copy of the text, since a structured binding
    // cannot be captured by name in C++17.
    for (const auto& [name, text] : cases)
        entries.push_back({name, [text = text] { Prefs::SetString("DefaultGameState", text); }, text});
    for (const auto& [name, put, text] : entries) {
        SCOPED_TRACE(name);
        // Also clears the copy kept by the previous case. With that still present, the next
        // damaged text would be kept under a different key, as the "corrupt2" test below shows.
        Prefs::DeleteAll();
        put();
        Restart();
        // Has to exist before the first GameState::Default() call of this context, because that
        // call loads the document and logs the warning.
        engine::LogCapture log;
        EXPECT_TRUE(GameState::Default().Savables().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DefaultGameState.corrupt"));
        EXPECT_EQ(Stored("DefaultGameState.corrupt"), text);
        // After the damage the set starts empty but is fully usable: the new value replaces the
        // damaged entry and survives a restart.
        GameState::Default().Get<CurrencySavable>()->SetValue(5);
        Restart();
        EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 5);
        EXPECT_EQ(Stored("DefaultGameState.corrupt"), text);  // survives the restart
    }
}

TEST_F(SaveSystemTest, ASecondDamagedDocumentDoesNotOverwriteTheFirstKeptOne) {
    Prefs::SetString("DefaultSettings", "first damage");
    Restart();
    // The result is not needed. The call makes the set load, which moves the damaged text aside
    // before the next text is planted.
    GameSettings::Default();
    Prefs::SetString("DefaultSettings", "second damage");
    Restart();
    GameSettings::Default();
    EXPECT_EQ(Stored("DefaultSettings.corrupt"), "first damage");
    EXPECT_EQ(Stored("DefaultSettings.corrupt2"), "second damage");
}

TEST_F(SaveSystemTest, CollectionKeysReadBackExactly) {
    auto collection = GameState::Default().Get<CollectionSavable>();
    // Ids that a careless writer or reader would alter: mixed case, an empty key, a quote,
    // non-ASCII letters, a tab and a leading digit.
    const std::vector<std::string> ids = {"lowercase", "Upper", "x",        "",
                                          "quote\"d",  "Grüße", "tab\tkey", "9lives"};
    for (const auto& id : ids) collection->Unlock(id);
    changes->Clear();
    collection->Unlock("lowercase");  // already unlocked: nothing raised
    EXPECT_EQ(changes->Count(), 0u);
    Restart();
    auto reloaded = GameState::Default().Get<CollectionSavable>();
    // A different object shows that the ids came from the stored text and not from the collection
    // filled above.
    EXPECT_NE(reloaded, collection);
    for (const auto& id : ids) EXPECT_TRUE(reloaded->IsUnlocked(id)) << id;
    EXPECT_FALSE(reloaded->IsUnlocked("Lowercase"));
    // Eight ids went in and eight come back, so the repeated Unlock added no second entry.
    EXPECT_EQ(reloaded->Count(), ids.size());
}

TEST_F(SaveSystemTest, DeleteAllReloadsBothSetsEmpty) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    auto music = GameSettings::Default().Get<MusicSettingSavable>();
    music->SetValue(false);
    Prefs::SetInt("Rated", 1);
    // Takes effect on the running sets without a restart, and also removes plain preferences such
    // as "Rated".
    Prefs::DeleteAll();
    EXPECT_TRUE(GameState::Default().Savables().empty());
    EXPECT_TRUE(GameSettings::Default().Savables().empty());
    EXPECT_FALSE(Prefs::HasKey("Rated"));
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());

    // A savable obtained before the reload is detached: it still announces changes, but is not stored.
    changes->Clear();
    // The detached savable still holds false, so both assignments are real changes and raise two
    // events. It ends on false on purpose: had that been stored, the check after the restart would
    // not read the default true.
    music->SetValue(true);
    music->SetValue(false);
    EXPECT_EQ(changes->Count(), 2u);
    Restart();
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());
}

TEST_F(SaveSystemTest, DeleteOneKeyReloadsFromTheStore) {
    GameState::Default().Get<CurrencySavable>()->SetValue(9);
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    Prefs::Delete("DefaultGameState");
    // The deleted key belongs to the state, so that set is empty, while the settings keep the true
    // assigned above.
    EXPECT_TRUE(GameState::Default().Savables().empty());
    EXPECT_TRUE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
}

TEST_F(SaveSystemTest, PrefsBoolsAreStoredAsInts) {
    Prefs::SetBool("b", true);
    EXPECT_EQ(Prefs::GetInt("b", 0), 1);
    EXPECT_TRUE(Prefs::GetBool("b", false));
    Prefs::SetInt("b", 2);
    EXPECT_FALSE(Prefs::GetBool("b", true));  // true only for exactly 1
    // For a missing key the fallback is returned as it is, whichever value it has.
    EXPECT_TRUE(Prefs::GetBool("missing", true));
    EXPECT_FALSE(Prefs::GetBool("missing", false));
    Prefs::SetFloat("f", 0.25f);
    EXPECT_EQ(Prefs::GetFloat("f", 0), 0.25f);
    Prefs::Save();
    Restart();
    // An exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(Prefs::GetFloat("f", 0), 0.25f);
}

TEST_F(SaveSystemTest, FirstAssignmentOfAFreshSavableRaisesNothing) {
    auto standalone = std::make_shared<CurrencySavable>();
    // Even though 10 differs from the default 0, a first assignment counts as initialising. The
    // assignment of 11 is the first one that raises an event.
    standalone->SetValue(10);  // never read or assigned before
    EXPECT_EQ(changes->Count(), 0u);
    standalone->SetValue(11);
    EXPECT_EQ(changes->Count(), 1u);
}

// Saved numbers are outside data: sums with them stay in range, and a negative level index reads as 0.
TEST_F(SaveSystemTest, SavedValuesAreCheckedWhereTheyAreUsed) {
    struct Sum {
        int a, b, expected;
    };
    // Sums past either end stop at that end: INT32_MAX + 1 stays INT32_MAX and INT32_MIN + -1
    // stays INT32_MIN. Sums that fit are exact, such as -5 + 3 = -2.
    for (Sum s : {Sum{INT32_MAX, 1, INT32_MAX}, Sum{INT32_MIN, -1, INT32_MIN},
                  Sum{INT32_MAX, INT32_MAX, INT32_MAX}, Sum{-5, 3, -2}, Sum{INT32_MAX, -1, INT32_MAX - 1}})
        EXPECT_EQ(SavedValues::SaturatingAdd(s.a, s.b), s.expected) << s.a << " + " << s.b;
    for (int saved : {-1, INT32_MIN, 0, 7, INT32_MAX}) {
        SCOPED_TRACE(saved);
        GameState::Default().Get<LevelIndexSavable>()->SetValue(saved);
        // Created anew for each value, after the assignment, so the count covers just the
        // LevelIndex call below: one warning for a negative value, none for 0 or more.
        engine::LogCapture log;
        EXPECT_EQ(SavedValues::LevelIndex(), saved < 0 ? 0 : saved);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), saved < 0 ? 1u : 0u);
    }
}
