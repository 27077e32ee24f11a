/*
 * Keeps the delivery position as a small JSON object with a file number and a byte offset. Load
 * falls back to a default position for whatever it cannot use, while Save replaces the old file in
 * one step.
 */
#include "sdk/analytics/UploadCursor.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace sdk::analytics {

LogPosition UploadCursor::Load() const {
    std::ifstream in(file_);
    // With exceptions turned off, missing or broken input yields a discarded value, which fails
    // the object test below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return {};
    auto file = j.find("file"), offset = j.find("offset");
    if (file == j.end() || offset == j.end() || !file->is_number_integer() || !offset->is_number_integer())
        return {};
    LogPosition p{file->get<int>(), offset->get<int64_t>()};
    return p.file >= 1 && p.offset >= 0 ? p : LogPosition{};
}

bool UploadCursor::Save(const LogPosition& position) const {
    std::string text = nlohmann::json{{"file", position.file}, {"offset", position.offset}}.dump() + "\n";
    std::filesystem::path temp = file_;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure, and the sync precedes the rename so the new name never
    // points to unsynced content.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file_, ec);
    return ok && !ec;
}

}  // namespace sdk::analytics
