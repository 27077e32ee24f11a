#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

/// Makes `folder` the content folder ($SPLAT_CONTENT_DIR) for its lifetime, then puts back what was there.
class ScopedContentFolder {
public:
    explicit ScopedContentFolder(const std::filesystem::path& folder) {
        const char* previous = std::getenv("SPLAT_CONTENT_DIR");
        had_ = previous != nullptr;
        previous_ = had_ ? previous : "";
        setenv("SPLAT_CONTENT_DIR", folder.c_str(), 1);
    }
    ScopedContentFolder(const ScopedContentFolder&) = delete;
    ScopedContentFolder& operator=(const ScopedContentFolder&) = delete;
    ~ScopedContentFolder() {
        if (had_)
            setenv("SPLAT_CONTENT_DIR", previous_.c_str(), 1);
        else
            unsetenv("SPLAT_CONTENT_DIR");
    }

private:
    bool had_ = false;
    std::string previous_;
};

}  // namespace test
