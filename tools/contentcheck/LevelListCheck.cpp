/*
 * Finds custom levels that no LevelManager refers to. A single walk over the folder fills two
 * sets, the paths of the CustomLevel documents and the paths that LevelManager components name,
 * and the difference becomes the problem list. The sets are compared only after the walk, since a
 * level may be read before the document that names it.
 */
#include "tools/contentcheck/LevelListCheck.h"

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLimits.h"

namespace {

using nlohmann::json;

// A broken, too large or too deeply nested file is the main checker's to report; here it reads as discarded.
json Read(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // The size is tested before parsing, so an oversized file is never loaded.
    if (ec || size > engine::ContentLimits::MaxFileBytes) return json::value_t::discarded;
    std::ifstream in(file);
    json document;
    try {
        // The last argument makes a syntax error come back as a discarded value instead of an
        // exception.
        document = json::parse(in, nullptr, false);
    } catch (const json::exception&) {
        return json::value_t::discarded;
    }
    std::string problem;
    if (!document.is_discarded() && !engine::ContentLimits::Check(document, problem))
        return json::value_t::discarded;
    return document;
}

// A missing or non-string class counts as no match; the type test comes before get, which would
// throw on another type.
bool IsClass(const json& node, const char* name) {
    auto it = node.find("class");
    return it != node.end() && it->is_string() && it->get<std::string>() == name;
}

/// Collects the level paths of every LevelManager component anywhere in a document.
void CollectNamedLevels(const json& node, std::set<std::string>& named) {
    if (node.is_object()) {
        if (IsClass(node, "LevelManager") && node.contains("fields") && node["fields"].is_object()) {
            const json& fields = node["fields"];
            // Presence is tested first because operator[] on a const json object must not be given
            // a missing key.
            if (fields.contains("_customLevels") && fields["_customLevels"].is_array())
                for (const json& level : fields["_customLevels"])
                    if (level.is_string()) named.insert(level.get<std::string>());
            if (fields.contains("_testLevel") && fields["_testLevel"].is_string())
                named.insert(fields["_testLevel"].get<std::string>());
        }
        // The search also continues below a matching LevelManager, so components nested inside it
        // are found.
        for (const auto& [key, value] : node.items()) CollectNamedLevels(value, named);
    } else if (node.is_array()) {
        for (const json& element : node) CollectNamedLevels(element, named);
    }
}

}  // namespace

std::vector<engine::ContentProblem> LevelListCheck::Run(const std::filesystem::path& contentFolder) {
    std::set<std::string> named, levels;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        const json document = Read(entry.path());
        if (document.is_discarded()) continue;
        // Names are compared as plain text, so the path takes the form used inside content:
        // levels/A.json for a file A.json in the folder's levels directory.
        const std::string contentPath = entry.path().lexically_relative(contentFolder).generic_string();
        if (document.is_object() && IsClass(document, "CustomLevel")) levels.insert(contentPath);
        CollectNamedLevels(document, named);
    }
    std::vector<engine::ContentProblem> problems;
    // The set is sorted, so problems come out in path order whatever order the walk had.
    for (const std::string& level : levels)
        if (!named.count(level))
            problems.push_back({level, "",
                                "no LevelManager names this level in _customLevels or _testLevel, so it is "
                                "never played"});
    return problems;
}
