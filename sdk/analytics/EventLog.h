#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/EventRecord.h"

namespace sdk::analytics {

/// A place in the event files: file number and byte offset of the next line.
struct LogPosition {
    int file = 1;
    int64_t offset = 0;
    auto operator<=>(const LogPosition&) const = default;
};

/// The event files of one directory, events-000001.jsonl, events-000002.jsonl, ...: one JSON object per
/// line, only ever appended to. A line is written with one system call and counts only once its line
/// feed is there, so a crash leaves at most a torn last line, which readers skip and the next writer
/// cuts off. A file that would grow past the size limit is closed and the next number begun; files are
/// never deleted here.
class EventLog {
public:
    EventLog(std::filesystem::path directory, int64_t maxFileBytes);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// False when the directory or file could not be opened.
    bool IsOpen() const { return fd_ >= 0; }
    /// Appends one line (a line feed is added). False, with a warning, when it could not be written
    /// whole; then nothing of it stays in the file.
    bool Append(std::string_view line);
    /// Forces what was written to the storage device.
    void Sync();
    int CurrentFile() const { return file_; }

    /// The event files of `directory`, lowest number first.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& directory);
    static std::filesystem::path FileName(const std::filesystem::path& directory, int number);
    /// The number in an event file's name; 0 for any other name.
    static int FileNumber(const std::filesystem::path& file);

    struct Batch {
        std::vector<std::string> lines;  // complete lines that read as events, in order
        LogPosition next;                // where the next read starts
        int skipped = 0;                 // lines that did not read as events
    };
    /// Up to `maxLines` events from `from` on, across files. A line still being written is left for later.
    static Batch Read(const std::filesystem::path& directory, LogPosition from, size_t maxLines);
    /// Every event of the directory, in order; `skipped` counts lines that did not read as events.
    static std::vector<EventRecord> ReadAll(const std::filesystem::path& directory, int* skipped = nullptr);

private:
    bool OpenFile(int number);
    void CutTornTail();

    std::filesystem::path directory_;
    int64_t maxFileBytes_;
    int fd_ = -1;
    int file_ = 0;
    int64_t size_ = 0;
};

}  // namespace sdk::analytics
