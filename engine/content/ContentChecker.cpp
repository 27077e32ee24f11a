/*
 * Loads the content folder file by file and gathers what the loaders and the data rules object to.
 * CheckAll empties the DataRules record, lists the files, sends each through CheckFile, then loads
 * the start scenes and last copies the broken rules; the record must be cleared before the first
 * load and read after the last one. CheckFile's result only sorts a path into checked or skipped,
 * while faults travel separately through the problem list.
 */
#include "engine/content/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/DataRules.h"
#include "engine/content/SceneFile.h"

namespace engine {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    // The size test comes first because the subtraction after it would wrap for a string shorter
    // than the suffix.
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// A JSON file without "class" is in a format of its own (project settings, haptic patterns) unless it
// looks like an asset that forgot its class.
bool IsForeignJson(const std::string& path) {
    std::ifstream in(ContentRoot::Resolve(path));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in, nullptr, false);
    } catch (const nlohmann::json::exception&) {
        return false;  // not readable JSON: the loader reports it
    }
    // With exceptions turned off in parse, bad syntax comes back as a discarded value. It counts
    // as not foreign, so the file still goes to the loader.
    if (doc.is_discarded() || !doc.is_object()) return false;
    if (doc.contains("class")) return false;
    return !doc.contains("fields") && !doc.contains("root") && !doc.contains("objects");
}

}  // namespace

bool ContentChecker::CheckFile(const std::string& contentPath, std::vector<ContentProblem>& problems) {
    if (!AssetDatabase::HasLoaderFor(contentPath)) return false;
    // A JSON file for which ClassOf names a class skips the foreign-format test and is loaded
    // straight away.
    bool json = EndsWith(contentPath, ".json") && !AssetDatabase::ClassOf(contentPath);
    if (json && IsForeignJson(contentPath)) return false;
    std::string why;
    if (AssetDatabase::Load(contentPath, &why)) return true;
    std::vector<ContentProblem> found = AssetDatabase::ProblemsOf(contentPath);
    // A failed load that recorded no problems still yields one entry with the load's own message,
    // so no failure goes uncounted.
    if (found.empty()) found.push_back({contentPath, "", why});
    problems.insert(problems.end(), found.begin(), found.end());
    return true;
}

ContentCheckReport ContentChecker::CheckAll(const std::vector<std::string>& startScenes) {
    DataRules::Clear();
    ContentCheckReport report;
    std::vector<std::string> files;
    std::error_code ec;
    std::filesystem::path root = ContentRoot::Path();
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root).generic_string());
    // Directory iteration has no fixed order; sorting gives the same report order on each run.
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        if (CheckFile(path, report.problems))
            report.checked.push_back(path);
        else
            report.skipped.push_back(path);
    }
    for (const std::string& scene : startScenes) {
        std::string why;
        // Only a failure with nothing recorded for the scene is added, or a scene found broken in
        // the loop above would be listed twice.
        if (!AssetDatabase::Load<SceneFile>(scene, &why) && AssetDatabase::ProblemsOf(scene).empty())
            report.problems.push_back({scene, "", why});
    }
    const std::vector<ContentProblem>& broken = DataRules::Broken();
    report.problems.insert(report.problems.end(), broken.begin(), broken.end());
    return report;
}

}  // namespace engine
