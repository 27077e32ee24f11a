// A start remembers which content files built cleanly, so the next start of the same program on the same
// files builds each of them once instead of twice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCheckCache.h"
#include "engine/content/Template.h"
#include "tests/engine/content/ContentFolder.h"
#include "tests/support/TempDirectory.h"

namespace {

using contenttest::Checked;
using engine::AssetDatabase;
using engine::ContentCheckCache;
using engine::Template;

// A size of 2 breaks no data rule, as Checked complains only below 0. kEdited differs from this
// text in one digit, so both have the same length and a comparison by file size would miss the
// swap.
constexpr const char* kClean = R"({"class": "Template", "root": {"name": "Crate", "components": [
    {"class": "Checked", "fields": {"_size": 2}}]}})";
constexpr const char* kEdited = R"({"class": "Template", "root": {"name": "Crate", "components": [
    {"class": "Checked", "fields": {"_size": 3}}]}})";  // the same size

class ContentCheckCacheTest : public contenttest::ContentTest {
protected:
    // The base runs first because it points the content root at the temporary folder that Write
    // fills.
    void SetUp() override {
        ContentTest::SetUp();
        Write("templates/Crate.json", kClean);
    }
    // Closes the record before the base puts the old content root back. A test that opens it
    // directly and then fails an assertion would otherwise leave it open for the next one.
    void TearDown() override {
        ContentCheckCache::Close();
        ContentTest::TearDown();
    }
    /// One run of the program: opens the record, loads and copies the template, writes the record, forgets
    /// the assets. How often loading it asked the data rules (once when it was checked by building).
    int Start(const std::string& program, const std::string& contentPath = "templates/Crate.json") {
        ContentCheckCache::Open(record_, program);
        // The counter is static and is not reset between runs, so one run's share is the
        // difference between two readings.
        const int before = Checked::Asked();
        if (Template* t = AssetDatabase::Load<Template>(contentPath)) {
            // Copying happens between the two readings, so a result of 0 also shows that making a
            // copy asks no data rules.
            EXPECT_NE(engine::Instantiate(*t), nullptr) << "copies are made in every run";
        }
        const int asked = Checked::Asked() - before;
        ContentCheckCache::Write();
        ContentCheckCache::Close();
        // Without this, an asset still in memory could answer the next call, and its count of 0
        // would say nothing about the record.
        AssetDatabase::UnloadAll();
        return asked;
    }
    bool Recorded(const std::string& contentPath) {
        // Opened as "game 1", so a record written by another program does not count as a pass
        // here.
        ContentCheckCache::Open(record_, "game 1");
        const bool passed = ContentCheckCache::Passed(contentPath);
        ContentCheckCache::Close();
        return passed;
    }
    test::TempDirectory data_;
    // Kept in a temporary folder of its own, since a new file anywhere in the content folder makes
    // the record stale. Declared after data_, whose path it is built from. The test does not
    // create "cache"; the first write has to.
    const std::filesystem::path record_ = data_.Path() / "cache" / "content-checks.json";
};

TEST_F(ContentCheckCacheTest, AFileThatBuiltCleanlyIsNotBuiltTwiceAtTheNextStart) {
    EXPECT_EQ(Start("game 1"), 1) << "first start: checked by building";
    EXPECT_TRUE(std::filesystem::exists(record_));
    EXPECT_EQ(Start("game 1"), 0) << "same program, same files";
    // The third start shows that a run which checked nothing by building still leaves the pass in
    // the record for the run after it.
    EXPECT_EQ(Start("game 1"), 0);
}

TEST_F(ContentCheckCacheTest, AnyChangeToTheFilesOrTheProgramChecksEverythingAgain) {
    const std::filesystem::path crate = folder_ / "templates/Crate.json";
    // The rows run in order on the same folder, and each change stays in place for the rows after
    // it.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::string program;
    } changes[] = {
        {"another build of the program", [] {}, "game 2"},
        {"a new file anywhere in the folder", [this] { Write("data/New.json", "{}"); }, "game 1"},
        {"the file itself, same size, a later time",
         [&] {
             // The old time is read before the rewrite and set two seconds later, because a quick
             // rewrite could otherwise land on the same timestamp.
             const auto time = std::filesystem::last_write_time(crate);
             Write("templates/Crate.json", kEdited);
             std::filesystem::last_write_time(crate, time + std::chrono::seconds(2));
         },
         "game 1"},
    };
    for (const Change& c : changes) {
        // The count is not tested here, as it depends on what the row before left in the record;
        // the next line needs 0.
        Start("game 1");  // the record now holds for the files as they are
        EXPECT_EQ(Start("game 1"), 0) << c.what << ": before the change";
        c.make();
        EXPECT_EQ(Start(c.program), 1) << c.what;
    }
}

TEST_F(ContentCheckCacheTest, AFileWithAFaultOrABrokenDataRuleIsCheckedAtEveryStart) {
    // Checked describes no "_colour" field, so this file has a fault. The one below has only known
    // fields and builds, but its -1 breaks the data rule.
    Write("templates/Broken.json", R"({"class": "Template", "root": {"name": "Crate", "components": [
        {"class": "Checked", "fields": {"_size": 2, "_colour": 1}}]}})");
    Write("templates/Ruled.json", R"({"class": "Template", "root": {"name": "Crate", "components": [
        {"class": "Checked", "fields": {"_size": -1}}]}})");
    Start("game 1", "templates/Broken.json");
    EXPECT_FALSE(Recorded("templates/Broken.json"));
    EXPECT_EQ(Start("game 1", "templates/Ruled.json"), 1);
    EXPECT_FALSE(Recorded("templates/Ruled.json"));
    EXPECT_EQ(Start("game 1", "templates/Ruled.json"), 1) << "its broken rule is said again";
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "_size is negative"));
    // Passes are kept for each file: the starts above dealt with other files, so the crate is
    // still checked once.
    EXPECT_EQ(Start("game 1"), 1);
    EXPECT_TRUE(Recorded("templates/Crate.json")) << "beside them, a clean file is recorded";
}

TEST_F(ContentCheckCacheTest, ClosedOrWithADamagedRecordEveryFileIsChecked) {
    EXPECT_EQ(Start("game 1"), 1);
    // Ten bytes cannot hold the whole JSON text, so the next start has to treat the record as
    // absent rather than fail.
    std::filesystem::resize_file(record_, 10);  // cut short
    EXPECT_EQ(Start("game 1"), 1);
    EXPECT_EQ(Start("game 1"), 0) << "rewritten whole";
    const int before = Checked::Asked();
    ASSERT_NE(AssetDatabase::Load<Template>("templates/Crate.json"), nullptr);
    EXPECT_EQ(Checked::Asked() - before, 1) << "without an open record";
    // A record speaks of the folder it was opened for: pointing lookups elsewhere closes it.
    ContentCheckCache::Open(record_, "game 1");
    ASSERT_TRUE(ContentCheckCache::Passed("templates/Crate.json"));
    // This is the folder already in use, so it is the call itself that closes the record, not a
    // different path.
    engine::ContentRoot::Set(folder_);
    EXPECT_FALSE(ContentCheckCache::IsOpen());
}

}  // namespace
