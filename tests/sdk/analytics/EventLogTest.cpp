/*
 * Writes events through EventLog into a temporary directory and reads them back with its static
 * functions, to pin down the line format, rotation between files and recovery from damaged lines.
 * The helpers give events predictable ids, so a test compares lists of ids instead of whole
 * records. Where a writer is opened in an inner block, it is closed at the end of that block,
 * before a later writer opens the same directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "sdk/analytics/EventLog.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace sdk::analytics;
namespace fs = std::filesystem;

// The number appears in both the id and the parameter, so numbers with equally many digits give
// lines of equal length. The rotation test relies on this for 10 to 20.
std::string Line(int n) {
    return EventRecord{
        "s-" + std::to_string(n), "2026-12-25T10:00:00", "LevelStarted", {{"LevelIndex", std::to_string(n)}}}
        .ToJson();
}

std::vector<std::string> Ids(const std::vector<EventRecord>& events) {
    std::vector<std::string> ids;
    for (const auto& e : events) ids.push_back(e.id);
    return ids;
}

TEST(EventRecordTest, ALineReadsBackWithNullAndUnicodeParameters) {
    EventRecord r{"abc-1",
                  "2026-12-25T10:00:00",
                  "AdLureShown",
                  {{"SourceId", std::nullopt}, {"Name", "Größe \"1\"\n"}}};
    std::string json = r.ToJson();
    EXPECT_EQ(json.find('\n'), std::string::npos) << "one event, one line";
    auto back = EventRecord::FromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, r.id);
    EXPECT_EQ(back->event, r.event);
    EXPECT_EQ(back->parameters, r.parameters);
    EXPECT_TRUE(EventRecord::FromJson(R"({"id":"a","time":"t","event":"e","parameters":{}})"));
    // Covers empty text, missing fields, a non-object, a numeric parameter value, missing
    // parameters and a numeric id. Parameter values must be strings or null, and an empty
    // parameter object is still accepted above.
    for (const char* bad :
         {"", "{}", "[1]", R"({"id":"a","time":"t","event":"e","parameters":{"x":1}})",
          R"({"id":"a","time":"t","event":"e"})", R"({"id":1,"time":"t","event":"e","parameters":{}})"})
        EXPECT_FALSE(EventRecord::FromJson(bad)) << bad;
}

TEST(EventLogTest, ATornLastLineIsSkippedByReadersAndCutOffByTheNextWriter) {
    test::TempDirectory dir;
    {
        EventLog log(dir.Path(), 1 << 20);
        ASSERT_TRUE(log.IsOpen());
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(log.Append(Line(i)));
    }
    // A crash in the middle of the fourth line.
    std::string torn = Line(4).substr(0, 20);
    // The temporary stream closes at the end of this statement, so the fragment is on disk before
    // it is read. It has no newline, as a crash would leave it.
    std::ofstream(EventLog::FileName(dir.Path(), 1), std::ios::app) << torn;
    // Starts at a value no count can have, which shows that ReadAll sets it.
    int skipped = -1;
    EXPECT_EQ(Ids(EventLog::ReadAll(dir.Path(), &skipped)), (std::vector<std::string>{"s-1", "s-2", "s-3"}));
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(EventLog::Read(dir.Path(), {}, 10).lines.size(), 3u);
    {
        EventLog log(dir.Path(), 1 << 20);
        ASSERT_TRUE(log.Append(Line(5)));
    }
    // Had the fragment stayed, event 5 would have been glued to it and lost as well. The skip
    // count of 0 shows it was cut off, not just passed over.
    EXPECT_EQ(Ids(EventLog::ReadAll(dir.Path(), &skipped)),
              (std::vector<std::string>{"s-1", "s-2", "s-3", "s-5"}));
    EXPECT_EQ(skipped, 0);
}

TEST(EventLogTest, FilesRotatePastTheSizeLimitAndReadBackInOrder) {
    test::TempDirectory dir;
    // The extra byte is the newline after the line.
    const size_t lineBytes = Line(10).size() + 1;
    {
        EventLog log(dir.Path(), static_cast<int64_t>(lineBytes * 3));
        for (int i = 10; i < 20; ++i) ASSERT_TRUE(log.Append(Line(i)));
        // Ten lines at three to a file fill 3 + 3 + 3 + 1, so the writer ends in file 4.
        EXPECT_EQ(log.CurrentFile(), 4);
    }
    std::vector<fs::path> files = EventLog::Files(dir.Path());
    ASSERT_EQ(files.size(), 4u);
    for (size_t f = 0; f < files.size(); ++f) EXPECT_LE(fs::file_size(files[f]), lineBytes * 3);
    std::vector<std::string> expected;
    for (int i = 10; i < 20; ++i) expected.push_back("s-" + std::to_string(i));
    EXPECT_EQ(Ids(EventLog::ReadAll(dir.Path())), expected);

    // A writer opened later goes on in the last file.
    EventLog(dir.Path(), static_cast<int64_t>(lineBytes * 3)).Append(Line(20));
    // File 4 held one line and has room for two more, so the eleventh line starts no fifth file.
    EXPECT_EQ(EventLog::Files(dir.Path()).size(), 4u);

    // Reading batch by batch from the returned positions gives every line once, across files.
    std::vector<std::string> batched;
    LogPosition at;
    // The bound ends the loop even if the position stops advancing; the comparison below then
    // fails instead of the test hanging.
    for (int guard = 0; guard < 20; ++guard) {
        EventLog::Batch b = EventLog::Read(dir.Path(), at, 4);
        if (b.lines.empty()) break;
        for (const auto& l : b.lines) batched.push_back(EventRecord::FromJson(l)->id);
        at = b.next;
    }
    expected.push_back("s-20");
    EXPECT_EQ(batched, expected);
}

TEST(EventLogTest, AnUnreadableLineInTheMiddleIsSkippedAndTheRestRead) {
    test::TempDirectory dir;
    {
        EventLog log(dir.Path(), 1 << 20);
        log.Append(Line(1));
        log.Append("not an event");
        log.Append(Line(2));
    }
    int skipped = 0;
    EXPECT_EQ(Ids(EventLog::ReadAll(dir.Path(), &skipped)), (std::vector<std::string>{"s-1", "s-2"}));
    EXPECT_EQ(skipped, 1);
    EventLog::Batch b = EventLog::Read(dir.Path(), {}, 10);
    EXPECT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.skipped, 1);
}

TEST(EventLogTest, OnlyItsOwnFileNamesCount) {
    // File numbers start at 1 and are padded to six digits in the name, which leaves 0 free to
    // mean that a name is not a log file.
    EXPECT_EQ(EventLog::FileNumber("events-000012.jsonl"), 12);
    EXPECT_EQ(EventLog::FileName("d", 7), fs::path("d/events-000007.jsonl"));
    for (const char* other :
         {"events-.jsonl", "events-12.json", "events-1x.jsonl", "upload-cursor.json", "x-000001.jsonl"})
        EXPECT_EQ(EventLog::FileNumber(other), 0) << other;
}

}  // namespace
