#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentRoot.h"

namespace fuzz {

/// A content folder of the fuzz run's own, where a target writes the input as a content file.
class FuzzContentFolder {
public:
    static FuzzContentFolder& Get() {
        static FuzzContentFolder folder;
        return folder;
    }
    /// Writes `data` as `contentPath` and returns the content path.
    const std::string& Put(const std::string& contentPath, const uint8_t* data, size_t size) {
        std::filesystem::path file = root_ / contentPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return contentPath;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    FuzzContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "splat-fuzz-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::ofstream(root_ / "project.json") << R"({"productName": "Fuzz", "layers": ["Default"]})";
        engine::ContentRoot::Set(root_);
    }
    ~FuzzContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path root_;
};

}  // namespace fuzz
