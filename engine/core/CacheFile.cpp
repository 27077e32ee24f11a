/*
 * Writes the bytes to a ".part" file next to the target and renames it over the target only if the
 * stream reported no error.
 */
#include "engine/core/CacheFile.h"

#include <fstream>

namespace engine {

bool CacheFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    if (failed) return false;
    std::filesystem::path part = file;
    part += ".part";
    bool whole = false;
    {
        // The inner scope closes the stream before the file is renamed or removed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        whole = static_cast<bool>(out);
    }
    if (whole) std::filesystem::rename(part, file, failed);
    if (whole && !failed) return true;
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    return false;
}

}  // namespace engine
