#pragma once
#include <filesystem>

#include "sdk/analytics/EventLog.h"

namespace sdk::analytics {

/// How far the event files have been delivered, kept in upload-cursor.json beside them. Saved only after
/// the receiver accepted a batch, so at worst a batch is sent again (receivers tell by the event ids).
class UploadCursor {
public:
    explicit UploadCursor(std::filesystem::path directory)
        : file_(std::move(directory) / "upload-cursor.json") {}
    /// The saved position; the start of the first file when none was saved or the file is unreadable.
    LogPosition Load() const;
    /// Durably (temporary file, sync, rename); false when it could not be written.
    bool Save(const LogPosition& position) const;

private:
    std::filesystem::path file_;
};

}  // namespace sdk::analytics
