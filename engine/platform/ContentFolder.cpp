#include "engine/platform/ContentFolder.h"

#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return {};
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

// The folder is asked about for every file loaded from it: its own form is worked out once (per thread,
// for the last folder asked about). Files are resolved every time, so a link placed later is seen.
const fs::path& CanonicalFolder(const fs::path& folder) {
    thread_local fs::path asked, answer;
    if (answer.empty() || folder != asked) {
        asked = folder;
        answer = Canonical(folder);
    }
    return answer;
}

bool NamesAFile(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "an empty path";
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        problem = "a path with a NUL character";
        return false;
    }
    if (fs::path(text).is_absolute()) {
        problem = "an absolute path (content paths are relative to the content folder)";
        return false;
    }
    return true;
}
}  // namespace

fs::path ContentFolder::Path() {
    const char* dir = std::getenv("SPLAT_CONTENT_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(SPLAT_CONTENT_DIR);
}

bool ContentFolder::Contains(const fs::path& folder, const fs::path& file) {
    const fs::path& root = CanonicalFolder(folder);
    fs::path target = Canonical(file);
    if (root.empty() || target.empty()) return false;
    auto r = root.begin(), t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        if (r->empty()) continue;  // the empty last element of a path ending in a separator
        if (t == target.end() || *r != *t) return false;
    }
    return true;
}

fs::path ContentFolder::Resolve(const std::string& contentPath, std::string& problem) {
    if (!NamesAFile(contentPath, problem)) return {};
    fs::path file = Path() / contentPath;
    if (!Contains(Path(), file)) {
        problem = "\"" + contentPath + "\" leads outside the content folder";
        return {};
    }
    return file;
}

fs::path ContentFolder::ResolveBeside(const fs::path& file, const std::string& relative,
                                      std::string& problem) {
    if (!NamesAFile(relative, problem)) return {};
    fs::path target = file.parent_path() / relative;
    if (!Contains(Path(), target)) {
        problem = "\"" + relative + "\" leads outside the content folder";
        return {};
    }
    return target;
}

}  // namespace engine
