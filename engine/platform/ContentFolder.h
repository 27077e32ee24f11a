#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// The folder the game's content lives in, and the one rule for every path that content names: it
/// resolves inside this folder after normalisation and after following links, or it is refused.
class ContentFolder {
public:
    /// $SPLAT_CONTENT_DIR when set, else the build tree's content/.
    static std::filesystem::path Path();
    /// The file of a content path ("resources/Levels/Level1.json"), or empty with the reason in
    /// `problem` when the path is absolute, empty or leads outside the folder.
    static std::filesystem::path Resolve(const std::string& contentPath, std::string& problem);
    /// The file `relative` names beside `file` (a glTF buffer, a shader include), under the same rule.
    static std::filesystem::path ResolveBeside(const std::filesystem::path& file, const std::string& relative,
                                               std::string& problem);
    /// Whether `file` (absolute or relative to the working folder) lies inside `folder` once
    /// normalised and with its links followed.
    static bool Contains(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace engine
