#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentRoot.h"
#include "tests/support/TempDirectory.h"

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
        std::ofstream(root_ / "project.json") << R"({"productName": "Fuzz", "layers": ["Default"]})";
        engine::ContentRoot::Set(root_);
    }
    test::TempDirectory folder_;
    const std::filesystem::path& root_ = folder_.Path();
};

}  // namespace fuzz
