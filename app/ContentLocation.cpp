/*
 * Sets SPLAT_CONTENT_DIR for an installed program, and leaves the environment alone when the
 * variable already has a value or no installed project.json is found.
 */
#include "app/ContentLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

void ContentLocation::Find(const std::string& argv0) {
    namespace fs = std::filesystem;
    const char* set = std::getenv("SPLAT_CONTENT_DIR");
    if (set && *set) return;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link, argv0 is resolved against the current directory.
    if (ec) exe = fs::absolute(argv0, ec);
    if (ec || exe.empty()) return;
    // Two levels up from the program: /usr/bin/splatduel leads to /usr/share/splatduel/content.
    fs::path installed = exe.parent_path().parent_path() / "share" / "splatduel" / "content";
    if (fs::is_regular_file(installed / "project.json", ec))
        setenv("SPLAT_CONTENT_DIR", installed.c_str(), 1);
}

}  // namespace app
