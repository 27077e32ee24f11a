#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"

namespace engine {

/// What a check of the content folder found.
struct ContentCheckReport {
    std::vector<ContentProblem> problems;
    /// Content paths loaded and checked.
    std::vector<std::string> checked;
    /// Files that are no asset (GLSL sources, project settings, formats read by their own module).
    std::vector<std::string> skipped;
};

/// Loads every content file the way the game would, which checks every class, field and reference, and
/// collects each fault with its file and JSON path. Needs the engine's and game's classes registered.
class ContentChecker {
public:
    /// Every file below the content root, in path order, then the scenes the game starts with (a missing
    /// one is a problem), then the data rules the loaded content breaks (see DataRules), each with the
    /// message the game logs for it.
    static ContentCheckReport CheckAll(const std::vector<std::string>& startScenes = {});
    /// One file; false when it is no asset (nothing to check).
    static bool CheckFile(const std::string& contentPath, std::vector<ContentProblem>& problems);
};

}  // namespace engine
