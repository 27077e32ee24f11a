#include "engine/content/ContentRoot.h"

#include <cstdlib>

#include "engine/content/ContentCheckCache.h"
#include "engine/content/LayerNames.h"
#include "engine/platform/ContentFolder.h"

namespace engine {

std::filesystem::path ContentRoot::Path() {
    return ContentFolder::Path();
}

void ContentRoot::Set(const std::filesystem::path& folder) {
    if (folder.empty())
        unsetenv("SPLAT_CONTENT_DIR");
    else
        setenv("SPLAT_CONTENT_DIR", folder.string().c_str(), 1);
    LayerNames::Reload();
    ContentCheckCache::Close();  // its record speaks of the folder it was opened for
}

std::filesystem::path ContentRoot::Resolve(const std::string& contentPath) {
    std::filesystem::path p(contentPath);
    return p.is_absolute() ? p : Path() / p;
}

std::string ContentRoot::ContentPathOf(const std::filesystem::path& file) {
    std::filesystem::path rel = file.lexically_normal().lexically_relative(Path().lexically_normal());
    std::string s = rel.generic_string();
    if (rel.empty() || s.rfind("..", 0) == 0) return {};
    return s;
}

std::string ContentRoot::Normalize(const std::string& contentPath) {
    std::filesystem::path p(contentPath);
    // Content names files of the content folder only: an absolute path is refused like one that climbs out.
    if (p.is_absolute() || contentPath.find('\0') != std::string::npos) return {};
    std::string s = p.lexically_normal().generic_string();
    if (s.empty() || s == "." || s.rfind("..", 0) == 0) return {};
    return s;
}

}  // namespace engine
