#include "tools/contentcheck/LevelListCheck.h"

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);  // a broken file is the main checker's to report
}

/// Collects the level paths of every LevelManager component anywhere in a document.
void CollectNamedLevels(const json& node, std::set<std::string>& named) {
    if (node.is_object()) {
        if (node.value("class", "") == "LevelManager" && node.contains("fields")) {
            const json& fields = node["fields"];
            if (fields.contains("_customLevels") && fields["_customLevels"].is_array())
                for (const json& level : fields["_customLevels"])
                    if (level.is_string()) named.insert(level.get<std::string>());
            if (fields.contains("_testLevel") && fields["_testLevel"].is_string())
                named.insert(fields["_testLevel"].get<std::string>());
        }
        for (const auto& [key, value] : node.items()) CollectNamedLevels(value, named);
    } else if (node.is_array()) {
        for (const json& element : node) CollectNamedLevels(element, named);
    }
}

}  // namespace

std::vector<engine::ContentProblem> LevelListCheck::Run(const std::filesystem::path& contentFolder) {
    std::set<std::string> named, levels;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const json document = Read(entry.path());
        if (document.is_discarded()) continue;
        const std::string contentPath = entry.path().lexically_relative(contentFolder).generic_string();
        if (document.is_object() && document.value("class", "") == "CustomLevel") levels.insert(contentPath);
        CollectNamedLevels(document, named);
    }
    std::vector<engine::ContentProblem> problems;
    for (const std::string& level : levels)
        if (!named.count(level))
            problems.push_back({level, "",
                                "no LevelManager names this level in _customLevels or _testLevel, so it is "
                                "never played"});
    return problems;
}
