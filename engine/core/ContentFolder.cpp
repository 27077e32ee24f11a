/*
 * Reads the environment anew on each call and treats an empty SPLAT_CONTENT_DIR as unset.
 */
#include "engine/core/ContentFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ContentFolder() {
    const char* dir = std::getenv("SPLAT_CONTENT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(SPLAT_CONTENT_DIR);
}

}  // namespace engine
