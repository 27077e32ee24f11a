/*
 * Remembers between runs which content paths have passed, in a file tied to a fingerprint of the
 * program and the content folder. Open must come first: it takes the fingerprint and reads the old
 * list, which counts only if the fingerprints agree. NotePassed adds to the list and Write saves
 * it.
 */
#include "engine/content/ContentCheckCache.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/CacheFile.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Record {
    bool open = false;
    fs::path file;
    std::string fingerprint;
    std::set<std::string> passed;
    // True while `passed` holds paths not yet written.
    bool grew = false;
};
Record& State() {
    return EngineContext::Current().Get<Record>();
}

/// The program and every file of the content folder: content path, size and time.
std::string FingerprintOf(const std::string& programId) {
    const fs::path root = ContentRoot::Path();
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
    // Directory iteration has no fixed order, so without sorting the same files could give
    // different hashes.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    hash.AddField(programId);
    for (const auto& [name, path] : files) {
        const auto size = static_cast<uint64_t>(fs::file_size(path, ec));
        const auto time = static_cast<int64_t>(fs::last_write_time(path, ec).time_since_epoch().count());
        hash.AddField(name).AddValue(size).AddValue(time);
    }
    // Sixteen hex digits and the closing zero; a hash of 255 gives "00000000000000ff".
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return hex;
}

std::set<std::string> ReadPassed(const fs::path& file, const std::string& fingerprint) {
    std::ifstream in(file);
    if (!in) return {};
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so yields
    // an empty list.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || doc.value("fingerprint", "") != fingerprint) return {};
    std::set<std::string> passed;
    if (auto list = doc.find("passed"); list != doc.end() && list->is_array())
        for (const nlohmann::json& path : *list)
            if (path.is_string()) passed.insert(path.get<std::string>());
    return passed;
}

}  // namespace

// Starts from a fresh record, so passes noted earlier but not written are dropped.
void ContentCheckCache::Open(const fs::path& file, const std::string& programId) {
    Record& r = State();
    r = Record{};
    r.open = true;
    r.file = file;
    r.fingerprint = FingerprintOf(programId);
    r.passed = ReadPassed(file, r.fingerprint);
}

// Does nothing when no path was added. After a failed write `grew` stays true, so a later call
// tries again.
void ContentCheckCache::Write() {
    Record& r = State();
    if (!r.open || !r.grew) return;
    const nlohmann::json doc = {{"fingerprint", r.fingerprint}, {"passed", r.passed}};
    if (!CacheFile::Write(r.file, doc.dump() + '\n')) {
        Log::Warning("[ContentCheckCache] " + r.file.string() +
                     " could not be written; content is checked at every start");
        return;
    }
    r.grew = false;
}

// Does not save: call Write first to keep new passes.
void ContentCheckCache::Close() {
    State() = Record{};
}

bool ContentCheckCache::IsOpen() {
    return State().open;
}

// While closed this answers false for every path.
bool ContentCheckCache::Passed(const std::string& contentPath) {
    const Record& r = State();
    return r.open && r.passed.count(contentPath) > 0;
}

void ContentCheckCache::NotePassed(const std::string& contentPath) {
    Record& r = State();
    if (!r.open || contentPath.empty()) return;
    // The insert stands before the || because it must run each time; with `r.grew` first, paths
    // after the first new one would not be stored.
    r.grew = r.passed.insert(contentPath).second || r.grew;
}

}  // namespace engine
