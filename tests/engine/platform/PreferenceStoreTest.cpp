/*
 * Drives PreferenceStore against real files in a temporary folder. A typical test fills one store,
 * saves it, then opens a second store on the same path, so the values checked come from disk and
 * not from memory. Around the main file the tests also look at its neighbours: a ".tmp" written
 * first, a ".bak" with the previous state, and ".unreadable-" names for damaged files. Saves are
 * cut short or held through a hook that is static on the class, so it has to be cleared again
 * after use. LogCapture shows what the store reports along the way.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceFile.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps line endings and odd bytes as they are on disk, which the byte-for-byte
// comparisons need. A file that cannot be opened reads as an empty string rather than an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The unnamed stream is destroyed at the end of the statement, so the text is flushed and the file
// closed before this returns. Old contents are replaced; the parent folder must already exist.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
// Works on its own copy of the path. Unlike /=, += adds no separator: "preferences.json" with
// ".bak" becomes "preferences.json.bak" in the same folder.
fs::path WithSuffix(fs::path p, const char* suffix) {
    return p += suffix;
}
std::string FloatKey(size_t i) {
    std::string key = "f";
    key += std::to_string(i);
    return key;
}

// Throws if the folder does not exist, and returns the files in no fixed order, so callers check
// the size before they index.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
    return out;
}

class PreferenceStoreTest : public test::ContextTest {
protected:
    // Static state would carry over into the next test. This also runs when a failed ASSERT leaves
    // a test body before its own clean-up.
    void TearDown() override { PreferenceStore::SetSaveStepHookForTests({}); }
    // The fixture does not create the "prefs" folder, so a first save has to make it.
    fs::path File() const { return dir.Path() / "prefs" / "preferences.json"; }
    test::TempDirectory dir;
};
}  // namespace

TEST_F(PreferenceStoreTest, EntriesHaveKindsAndDefaults) {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    store.SetInt("i", -42);
    store.SetFloat("f", 0.1f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("i"), -42);
    EXPECT_EQ(store.GetFloat("f"), 0.1f);
    EXPECT_EQ(store.GetString("s"), "text");
    // Another kind of entry under the key reads as absent.
    EXPECT_EQ(store.GetInt("s", 3), 3);
    // The entry is the int -42; reading it as text gives the fallback "d", not "-42", and the
    // float read below does not convert it either.
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    // Setting a key with another kind replaces the entry instead of adding a second one beside it,
    // so the int read that follows falls back to 1.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetInt("i", 1), 1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, ArbitraryTextAndExactNumbersSurviveAReopen) {
    // The explicit lengths 10 and 3 keep the NUL bytes, where a plain C string would stop at the
    // first one. The last row is not valid UTF-8 (stray bytes, a cut sequence, an encoded
    // surrogate) and must still come back byte for byte.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"quote\"key", "va\"lue"},
        {"new\nline", "two\nlines\r\n"},
        {"Grüße 🎯", "日本語のテキスト"},
        {"", "empty key"},
        {"empty value", ""},
        {"tab\tand\\backslash", "{\"json\": [1, 2]}"},
        {std::string("nul\0inside", 10), std::string("\0\x01\x1f", 3)},
        {"bad utf8 \xff\xfe", "lone \xc3 byte and \xed\xa0\x80 surrogate"},
    };
    // Values that a careless text form would lose: a negative zero, a subnormal, the largest
    // finite float and the infinities, for which JSON has no number. 16777217 is 2^24 + 1 and
    // already rounds to 16777216 as a float.
    const std::vector<float> floats = {0.1f, -0.0f, 1e-38f, 3.4028235e38f, INFINITY, -INFINITY, 16777217.0f};
    {
        PreferenceStore store(File());
        for (auto& [k, v] : texts) store.SetString(k, v);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat(FloatKey(i), floats[i]);
        // Kept out of the list because NaN is unequal to itself, so the EXPECT_EQ loop could not
        // check it.
        store.SetFloat("nan", std::nanf(""));
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    // The fallback differs from every stored text, so a lost entry cannot pass for the stored
    // empty string.
    for (auto& [k, v] : texts) EXPECT_EQ(reopened.GetString(k, "absent"), v) << k;
    for (size_t i = 0; i < floats.size(); ++i) {
        float got = reopened.GetFloat(FloatKey(i), 99);
        EXPECT_EQ(got, floats[i]);
        // -0.0f == 0.0f holds, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i]));
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(reopened.GetInt("min"), INT32_MIN);
    EXPECT_EQ(reopened.GetInt("max"), INT32_MAX);
}

TEST_F(PreferenceStoreTest, DeleteOneAndDeleteAllReachTheFile) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Save();
        // The key is already on disk from the first save, so its absence after reopening shows
        // that the second save took it out.
        store.DeleteKey("a");
        store.Save();
    }
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.Save();
    }
    // An empty saved state counts as valid: the store must not fall back to the previous copy,
    // which still had "b".
    EXPECT_TRUE(PreferenceStore(File()).Keys().empty());
}

TEST_F(PreferenceStoreTest, FileIsPrivateAndPreviousCopyIsKept) {
    PreferenceStore store(File());
    store.SetString("k", "first");
    ASSERT_TRUE(store.Save());
    struct stat st {};
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    store.SetString("k", "second");
    ASSERT_TRUE(store.Save());
    // Read as raw text, not through a store, so the check shows which file holds which state.
    EXPECT_NE(ReadFile(WithSuffix(File(), ".bak")).find("first"), std::string::npos);
    EXPECT_NE(ReadFile(File()).find("second"), std::string::npos);
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".tmp")));
}

// A save cut short at each step (as by a crash or power loss) leaves the last saved state readable.
TEST_F(PreferenceStoreTest, InterruptedSaveKeepsLastGoodState) {
    for (auto step : {PreferenceStore::SaveStep::TemporaryWritten, PreferenceStore::SaveStep::BackupKept}) {
        // The first pass leaves its files behind; without this the second step would start from
        // them.
        fs::remove_all(File().parent_path());
        {
            PreferenceStore store(File());
            store.SetInt("coins", 120);
            ASSERT_TRUE(store.Save());
            store.SetInt("coins", 500);
            // Returning false at the chosen step ends the save there and makes Save return false;
            // other steps go on as usual.
            PreferenceStore::SetSaveStepHookForTests(
                [step](PreferenceStore::SaveStep s) { return s != step; });
            EXPECT_FALSE(store.Save());
            // Cleared while the store still lives, so its destruction runs without the hook. The
            // 120 expected below means that destroying the store does not write the unsaved 500.
            PreferenceStore::SetSaveStepHookForTests({});
        }
        EXPECT_TRUE(fs::exists(WithSuffix(File(), ".tmp")));
        LogCapture log;
        PreferenceStore reopened(File());
        EXPECT_EQ(reopened.GetInt("coins"), 120);
        // A leftover temporary file is an interrupted save, not damage, so opening removes it
        // without a warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        EXPECT_FALSE(fs::exists(WithSuffix(File(), ".tmp")));
    }
}

// Damage of every kind: the damaged file is kept under a new name, the previous copy is used, a
// warning says so, and the next save restores a good main file.
TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndPreviousCopyUsed) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    };
    // Each function turns the text of a good file into a damaged one. The edited value is the
    // subtle case: the result is still well-formed JSON with the right version, so parsing alone
    // would accept it.
    const std::vector<Case> cases = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n not preferences at all"); }},
        {"other json", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        {"wrong version",
         [](const std::string& good) {
             std::string s = good;
             // The length 12 covers the searched text exactly. If the file's layout changes, find
             // gives npos and replace throws, so the case fails instead of running on undamaged
             // text.
             s.replace(s.find("\"version\": 1"), 12, "\"version\": 9");
             return s;
         }},
        {"edited value",
         [](const std::string& good) {
             std::string s = good;
             s.replace(s.find("\"int\": 500"), 10, "\"int\": 999");
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(File().parent_path());
        std::string damagedText;
        {
            PreferenceStore store(File());
            // Two saves put 120 in the previous copy and 500 in the main file, so the value read
            // later tells which of them was used.
            store.SetInt("coins", 120);
            store.Save();
            store.SetInt("coins", 500);
            store.Save();
            damagedText = c.damage(ReadFile(File()));
            WriteFile(File(), damagedText);
        }
        LogCapture log;
        PreferenceStore reopened(File());
        EXPECT_EQ(reopened.GetInt("coins"), 120);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PreferenceStore]"));
        auto aside = SetAside(File().parent_path());
        // Fatal on a mismatch, because the next line indexes the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damagedText);
        // No entry was set since opening, yet this save must still write, as the main file has
        // been moved away.
        ASSERT_TRUE(reopened.Save());
        EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 120);
    }
}

TEST_F(PreferenceStoreTest, BothCopiesDamagedStartsEmptyWithoutDeletingEither) {
    fs::create_directories(File().parent_path());
    WriteFile(File(), "garbage one");
    WriteFile(WithSuffix(File(), ".bak"), "garbage two");
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    // Two files mean that the main file and the previous copy each got a name of their own,
    // neither overwriting the other.
    EXPECT_EQ(SetAside(File().parent_path()).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "starting empty"));
}

TEST_F(PreferenceStoreTest, UnwritableDirectoryFailsSaveAndKeepsMemory) {
    fs::create_directories(dir.Path() / "blocked");
    // A regular file in the folder's place makes the save fail for any user, whereas removed
    // permissions would not stop root.
    WriteFile(dir.Path() / "blocked" / "prefs", "a file where a folder should be");
    LogCapture log;
    PreferenceStore store(dir.Path() / "blocked" / "prefs" / "preferences.json");
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("k"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save the preferences"));
}

TEST_F(PreferenceStoreTest, SharedStoreLivesInTheDataDirectory) {
    engine::Platform::SetDataDirectory(dir.Path() / "data");
    PreferenceStore::Shared().SetString("k", "v");
    EXPECT_TRUE(PreferenceStore::Shared().Save());
    EXPECT_TRUE(fs::exists(dir.Path() / "data" / "preferences.json"));
    // Drops the shared instance, so the next Shared() has to read the file; otherwise the value
    // could come from memory.
    PreferenceStore::CloseShared();
    EXPECT_EQ(PreferenceStore::Shared().GetString("k"), "v");
}

// Odd states of the data folder: the store opens at once (never blocks, never throws), says what is
// wrong once, keeps its entries in memory, and a save either works or fails with one warning.
TEST_F(PreferenceStoreTest, OddDataFolderStatesStartAndSayTheCauseOnce) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& root)> make;  // returns the preference file to open
        // Null means that opening is expected to log no warning at all.
        const char* loadWarning;                             // expected in the warnings at opening
        bool saves;                                          // whether a save can succeed
    };
    const std::vector<Case> cases = {
        {"fifo in place of the file",
         [](const fs::path& root) {
             // Opening a fifo for reading normally blocks until a writer appears, so a store that
             // opened it blindly would hang here.
             mkfifo((root / "preferences.json").c_str(), 0600);
             return root / "preferences.json";
         },
         "is not a regular file", true},
        {"folder in place of the file",
         [](const fs::path& root) {
             // With something inside, the folder cannot be deleted by a plain remove, nor can a
             // file be renamed over it, yet the save has to succeed.
             fs::create_directories(root / "preferences.json" / "inner");
             return root / "preferences.json";
         },
         "is not a regular file", true},
        {"file larger than the limit",
         [](const fs::path& root) {
             WriteFile(root / "preferences.json", "{");
             // One byte past the limit, taken from the constant so that the case follows it if it
             // changes.
             fs::resize_file(root / "preferences.json", engine::PreferenceFile::MaxBytes + 1);
             return root / "preferences.json";
         },
         "is larger than", true},
        {"folder name too long",
         [](const fs::path& root) { return root / std::string(300, 'd') / "preferences.json"; },
         "cannot be read (File name too long)", false},
        {"folder that loops back on itself",
         [](const fs::path& root) {
             // The link points to itself, so resolving any path through it fails.
             fs::create_directory_symlink(root / "loop", root / "loop");
             return root / "loop" / "preferences.json";
         },
         "cannot be read (Too many levels of symbolic links)", false},
        {"file where the folder should be",
         [](const fs::path& root) {
             WriteFile(root / "data", "not a folder");
             return root / "data" / "preferences.json";
         },
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path root = dir.Path() / "odd";
        fs::remove_all(root);
        fs::create_directories(root);
        fs::path file = c.make(root);
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_TRUE(store.Keys().empty());
        if (c.loadWarning)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.loadWarning));
        else
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        // Forgets the warnings from opening, so the counts below cover the saves alone.
        log.Clear();
        for (int i = 0; i < 3; ++i) {
            store.SetInt("level", i);
            EXPECT_EQ(store.Save(), c.saves);
            EXPECT_EQ(store.GetInt("level"), i);
        }
        // One warning for a cause however often the save is tried (none more when the opening said
        // it already); none when saving works.
        bool saidAtOpening = c.loadWarning && std::string(c.loadWarning).find("cannot be read (") == 0;
        // The || binds tighter than the ?:. A fifo gives 0 because saving works, the overlong name
        // gives 0 because opening already said it, and the file in the folder's place gives 1.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.saves || saidAtOpening ? 0u : 1u);
        if (c.saves) {
            EXPECT_EQ(PreferenceStore(file).GetInt("level"), 2);
        } else if (!saidAtOpening) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeps them in memory"));
        }
    }
}

TEST_F(PreferenceStoreTest, AFailedSaveIsSaidOnceAndSuccessIsSaidWhenItWorksAgain) {
    fs::path blocker = dir.Path() / "prefs";
    WriteFile(blocker, "a file where the folder should be");
    LogCapture log;
    PreferenceStore store(File());
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    // A new value does not make the same cause worth a second warning.
    store.SetInt("k", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be made (Not a directory)"));
    fs::remove(blocker);
    // Nothing changed since the failed save: the kept entries are written anyway.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again"));
    EXPECT_EQ(PreferenceStore(File()).GetInt("k"), 2);
}

// Holds every write at its first step until released, counting the writes that start.
class HeldWrites {
public:
    HeldWrites() {
        // The hook captures this object, so it must outlive the writes: tests declare it before
        // the store, which is then destroyed first.
        PreferenceStore::SetSaveStepHookForTests([this](PreferenceStore::SaveStep step) {
            if (step != PreferenceStore::SaveStep::TemporaryWritten) return true;
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            // Waiting gives up the mutex, so the test can still count and release. The flag stays
            // set, so later writes are counted but pass straight through.
            changed_.wait(lock, [this] { return released_; });
            return true;
        });
    }
    ~HeldWrites() { PreferenceStore::SetSaveStepHookForTests({}); }
    void WaitForStarted(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= n; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        // One condition variable serves both the held writer and a test waiting for a count, so
        // all are woken and each checks its own condition.
        changed_.notify_all();
    }
    int Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool released_ = false;
};

TEST_F(PreferenceStoreTest, WriterThreadLastValueWins) {
    {
        PreferenceStore store(File());
        for (int i = 0; i <= 500; ++i) {
            store.SetInt("level", i);
            store.SetString("name", "player " + std::to_string(i));
            store.RequestSave();
        }
        // However many of the 501 requests were merged, this save must leave the newest values on
        // disk.
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("level"), 500);
    EXPECT_EQ(reopened.GetString("name"), "player 500");
}

TEST_F(PreferenceStoreTest, ChangesDuringAWriteCoalesceIntoTheNextOne) {
    HeldWrites held;
    PreferenceStore store(File());
    store.SetInt("level", 1);
    store.RequestSave();
    // Makes sure the first write has begun with level 1. Otherwise the later changes could join it
    // and the count would be 1, not 2.
    held.WaitForStarted(1);
    // RequestSave returns while the first write is held on the disk.
    for (int i = 2; i <= 5; ++i) {
        store.SetInt("level", i);
        store.RequestSave();
    }
    // Has to come before Save, which would otherwise wait for a write that nobody releases.
    held.Release();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(held.Started(), 2);  // the held write, then one for all four changes
    EXPECT_EQ(PreferenceStore(File()).GetInt("level"), 5);
}

TEST_F(PreferenceStoreTest, ExitWhileWritingWaitsForTheLastWrite) {
    HeldWrites held;
    auto store = std::make_unique<PreferenceStore>(File());
    store->SetInt("level", 1);
    store->RequestSave();
    held.WaitForStarted(1);
    store->SetInt("level", 2);
    store->RequestSave();
    // The release needs a thread of its own because reset() blocks this one. The pause gives
    // reset() time to start waiting; the expected result does not depend on it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        held.Release();
    });
    store.reset();  // waits: the held write and the waiting one both land
    release.join();
    EXPECT_EQ(PreferenceStore(File()).GetInt("level"), 2);
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".tmp")));
}
