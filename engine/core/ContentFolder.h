#pragma once
#include <filesystem>

namespace engine {

/// The folder content paths are relative to: $SPLAT_CONTENT_DIR when set, else the build tree's content/.
std::filesystem::path ContentFolder();

}  // namespace engine
