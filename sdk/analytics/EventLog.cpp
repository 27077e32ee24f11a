/*
 * Stores events as lines in numbered files and reads them back. A writer resumes the
 * highest-numbered file, repairs its end, then appends and moves on to the next number at the size
 * limit; its descriptor, file number and size change together. The static readers share nothing
 * with the writer but the files themselves and take a line feed as the sign of a finished line.
 * Read continues from a position in batches, while ReadAll goes through the whole directory.
 */
#include "sdk/analytics/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace sdk::analytics {

namespace {
constexpr const char* kPrefix = "events-";
constexpr const char* kSuffix = ".jsonl";

// One write may take only part of the data or be interrupted by a signal, so the rest is tried
// again. A result of 0 counts as failure, which rules out an endless loop.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

EventLog::EventLog(fs::path directory, int64_t maxFileBytes)
    : directory_(std::move(directory)), maxFileBytes_(std::max<int64_t>(maxFileBytes, 1)) {
    std::error_code ec;
    // An error here is not reported on its own: if the directory is absent, OpenFile fails and
    // warns.
    fs::create_directories(directory_, ec);
    std::vector<fs::path> files = Files(directory_);
    if (!OpenFile(files.empty() ? 1 : FileNumber(files.back()))) return;
    CutTornTail();
}

EventLog::~EventLog() {
    if (fd_ < 0) return;
    ::fdatasync(fd_);
    ::close(fd_);
}

// The old file is flushed and closed before the new one is opened. If that opening fails, fd_ is
// negative, and from then on IsOpen and Append return false.
bool EventLog::OpenFile(int number) {
    if (fd_ >= 0) {
        ::fdatasync(fd_);
        ::close(fd_);
    }
    fs::path path = FileName(directory_, number);
    // With O_APPEND each write lands at the current end of the file, so after a cut by ftruncate
    // the next line follows the kept part without a seek.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    file_ = number;
    if (fd_ < 0) {
        engine::Log::Warning("[Analytics] cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    off_t end = ::lseek(fd_, 0, SEEK_END);
    size_ = end < 0 ? 0 : end;
    return true;
}

void EventLog::CutTornTail() {
    if (size_ == 0) return;
    fs::path path = FileName(directory_, file_);
    // The file is opened a second time for reading because fd_ is write-only.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() == '\n') return;
    // Everything up to and including the last line feed is kept. In a file of 100 bytes whose last
    // line feed is at offset 79, keep is 80 and 20 bytes go; without any line feed the file is
    // emptied.
    size_t keep = text.rfind('\n');
    keep = keep == std::string::npos ? 0 : keep + 1;
    if (::ftruncate(fd_, static_cast<off_t>(keep)) == 0) size_ = static_cast<int64_t>(keep);
    engine::Log::Warning("[Analytics] cut a torn last line (" + std::to_string(text.size() - keep) +
                         " bytes) off " + path.filename().string());
}

bool EventLog::Append(std::string_view line) {
    if (fd_ < 0) return false;
    std::string text(line);
    text += '\n';
    // At a limit of 100, a file of 90 bytes cannot take 11 more (line feed included), so the next
    // file is begun. An empty file takes a line of any length; otherwise an oversized line would
    // leave an empty file behind.
    if (size_ > 0 && size_ + static_cast<int64_t>(text.size()) > maxFileBytes_ && !OpenFile(file_ + 1))
        return false;
    // size_ grows only after a complete write, so after a failure it still marks the end of the
    // last whole line, which is where the file is cut back to.
    if (WriteAll(fd_, text)) {
        size_ += static_cast<int64_t>(text.size());
        return true;
    }
    engine::Log::Warning(std::string("[Analytics] an event could not be written: ") + std::strerror(errno));
    // Nothing of a failed line may stay, or the next line would be glued to it.
    if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0)
        engine::Log::Warning(
            "[Analytics] the event file could not be cut back; its last line will be skipped");
    return false;
}

void EventLog::Sync() {
    if (fd_ >= 0) ::fdatasync(fd_);
}

fs::path EventLog::FileName(const fs::path& directory, int number) {
    char name[32];
    // Six digits are a minimum, not a limit: 12 gives events-000012.jsonl and 1000000 takes seven
    // digits.
    std::snprintf(name, sizeof name, "%s%06d%s", kPrefix, number, kSuffix);
    return directory / name;
}

int EventLog::FileNumber(const fs::path& file) {
    std::string name = file.filename().string();
    const size_t prefix = std::strlen(kPrefix), suffix = std::strlen(kSuffix);
    // The length is tested first, because otherwise the subtraction in the suffix check could wrap
    // around on a short name.
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0)
        return 0;
    std::string digits = name.substr(prefix, name.size() - prefix - suffix);
    // Nine digits at most keep the value within int, so stoi cannot throw for range.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return 0;
    return std::stoi(digits);
}

std::vector<fs::path> EventLog::Files(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && FileNumber(it->path()) > 0) files.push_back(it->path());
    // Sorting is by number, since by name events-1000000 would come before events-999999.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return FileNumber(a) < FileNumber(b); });
    return files;
}

// Reads on from `from` and leaves `next` just behind the last line looked at. With lines of 40 and
// 60 bytes and maxLines 1, the first call ends at offset 40 and the second, starting there, at
// 100. Unreadable lines move the offset too but do not count towards maxLines.
EventLog::Batch EventLog::Read(const fs::path& directory, LogPosition from, size_t maxLines) {
    Batch batch;
    batch.next = from;
    std::vector<fs::path> files = Files(directory);
    for (size_t f = 0; f < files.size() && batch.lines.size() < maxLines; ++f) {
        int number = FileNumber(files[f]);
        if (number < batch.next.file) continue;
        // The wanted file does not exist but a later one does, so reading goes on at the start of
        // that one.
        if (number > batch.next.file) batch.next = {number, 0};
        const bool last = f + 1 == files.size();
        std::ifstream in(files[f], std::ios::binary);
        in.seekg(batch.next.offset);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = 0;
        while (batch.lines.size() < maxLines) {
            size_t end = text.find('\n', at);
            // Text without a line feed is not consumed; in the last file the offset stays before
            // it, so a later call sees the line once it is complete.
            if (end == std::string::npos) break;
            std::string_view line(text.data() + at, end - at);
            if (EventRecord::FromJson(line))
                batch.lines.emplace_back(line);
            else
                ++batch.skipped;
            at = end + 1;
        }
        batch.next.offset += static_cast<int64_t>(at);
        // A later file exists, so nothing more will be added to this one: a torn tail is skipped.
        if (!last && batch.lines.size() < maxLines) {
            if (at < text.size()) ++batch.skipped;
            batch.next = {number + 1, 0};
        }
    }
    return batch;
}

std::vector<EventRecord> EventLog::ReadAll(const fs::path& directory, int* skipped) {
    std::vector<EventRecord> events;
    int bad = 0;
    for (const fs::path& file : Files(directory)) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // The last line without its line feed is torn: skipped like any unreadable line.
            auto record = in.eof() ? std::nullopt : EventRecord::FromJson(line);
            if (record)
                events.push_back(std::move(*record));
            else
                ++bad;
        }
    }
    if (skipped) *skipped = bad;
    return events;
}

}  // namespace sdk::analytics
