#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

/// Files that only save work (the content check record, program binaries): written beside and renamed
/// into place, so a run that stops midway never leaves half a file. Not flushed to the disk: a lost write
/// only costs the work again.
class CacheFile {
public:
    /// Writes `bytes` to `file`, making its folder if needed; false, leaving nothing beside it, on failure.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace engine
