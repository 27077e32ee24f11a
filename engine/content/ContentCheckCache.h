#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Remembers which content files passed their check by building (no fault and no broken data rule), so that
/// a later start builds each of them once instead of twice. The record holds for one exact state of the
/// content folder (every file's content path, size and time) and of the program; any change to either and
/// every file is checked again. Off until opened: the content checker and tests always check.
class ContentCheckCache {
public:
    /// Uses the record in `file` if it was written for the content folder as it is now and for the same
    /// `programId`; otherwise starts an empty one there.
    static void Open(const std::filesystem::path& file, const std::string& programId);
    /// Writes the record if files passed since it was read (beside it, then renamed into place; it is only
    /// a cache, so a lost write costs one slower start). Stays open.
    static void Write();
    /// Stops using any record.
    static void Close();
    static bool IsOpen();

    /// True when `contentPath` passed its check for the content and program as they are.
    static bool Passed(const std::string& contentPath);
    static void NotePassed(const std::string& contentPath);
};

}  // namespace engine
