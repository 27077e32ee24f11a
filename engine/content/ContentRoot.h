#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// The folder content paths are relative to: $SPLAT_CONTENT_DIR when set, else the build tree's content/.
class ContentRoot {
public:
    static std::filesystem::path Path();
    /// Points every content lookup at another folder. Also sets $SPLAT_CONTENT_DIR, so modules that read
    /// their own files from the content folder follow, reads the layer names again and closes the content
    /// check record. Loaded assets stay (AssetDatabase::UnloadAll forgets them). An empty path goes back
    /// to the default.
    static void Set(const std::filesystem::path& folder);
    /// The file of a content path ("resources/Levels/Level1.json"); absolute paths are kept.
    static std::filesystem::path Resolve(const std::string& contentPath);
    /// The content path of a file inside the folder (forward slashes), or empty when it lies outside.
    static std::string ContentPathOf(const std::filesystem::path& file);
    /// Cleans a content path ("a/./b/../c.json" -> "a/c.json"); empty when it is absolute or climbs out
    /// of the folder (links are checked where the file is opened: AssetDatabase::Load).
    static std::string Normalize(const std::string& contentPath);
};

}  // namespace engine
