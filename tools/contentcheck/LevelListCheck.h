#pragma once
#include <filesystem>
#include <vector>

#include "engine/content/ContentProblems.h"

/// A level that no level list names can never be played. Reads every JSON file of a content folder:
/// the `CustomLevel` assets, and the `_customLevels` and `_testLevel` fields of every `LevelManager`
/// (in scenes and templates); reports each level named by none of them.
class LevelListCheck {
public:
    static std::vector<engine::ContentProblem> Run(const std::filesystem::path& contentFolder);
};
