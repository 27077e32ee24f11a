/*
 * Runs the content checks in turn over one content folder, collects their problems in one report
 * and derives the exit code from it. The folder is chosen first, then layer names, types and the
 * text server are set up, and only then is content loaded. The level list and GLSL checks add to
 * the list that CheckAll returned, and the GLSL check works through the paths CheckAll lists as
 * checked, so it has to follow it.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/content/ContentChecker.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/ui/TextEngine.h"
#include "game/GameTypes.h"
#include "tools/contentcheck/GlslCheck.h"
#include "tools/contentcheck/LevelListCheck.h"

namespace {

void Usage() {
    std::puts(
        "usage: contentcheck [--verbose] [--scene CONTENT_PATH]... [--no-glsl] [content folder]\n"
        "Loads every content file, resolves every reference, checks the scenes the game starts with\n"
        "(default: scenes/Duel.json, the game's own start scene), the data rules of docs/content.md and\n"
        "every shader's GLSL (with glslangValidator), and prints each fault as\n"
        "\"<file>: <json path>: <problem>\". Exit code 0 when there is none, 1 otherwise.");
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false, glsl = true;
    std::string folder;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else if (!std::strcmp(argv[i], "--no-glsl"))
            glsl = false;
        else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc)
            scenes.push_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage();
            return 0;
        } else {
            // If several folders are given, the last one counts.
            folder = argv[i];
        }
    }
    // Without a folder argument the content root stays as ContentRoot has it.
    if (!folder.empty()) engine::ContentRoot::Set(folder);
    engine::LayerNames::Reload();
    engine::Log::SetEchoToStderr(verbose);

    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::TextEngine::Install(std::make_unique<engine::FreeTypeTextServer>());  // font faces are opened

    // The default applies only when no scene was named: scenes given on the command line replace
    // it rather than add to it.
    if (scenes.empty()) scenes.push_back("scenes/Duel.json");
    engine::ContentCheckReport report = engine::ContentChecker::CheckAll(scenes);
    // The folder is asked back from ContentRoot, so this check covers the same one whether or not
    // an argument was given.
    for (engine::ContentProblem& p : LevelListCheck::Run(engine::ContentRoot::Path()))
        report.problems.push_back(p);
    // With --no-glsl the tool is not even looked for. When it is missing, the note below is
    // printed but is not a problem, so the exit code does not change.
    if (glsl && GlslCheck::Available())
        GlslCheck::Check(report.checked, report.problems);
    else if (glsl)
        std::printf("GLSL not checked: glslangValidator (glslang-tools) is not installed\n");
    for (const engine::ContentProblem& p : report.problems) std::printf("%s\n", p.ToString().c_str());
    if (verbose)
        for (const std::string& s : report.skipped) std::printf("skipped (not an asset): %s\n", s.c_str());
    std::printf("%zu files checked, %zu skipped, %zu problems in %s\n", report.checked.size(),
                report.skipped.size(), report.problems.size(), engine::ContentRoot::Path().string().c_str());
    // Skipped files do not affect the result; a single problem from any check does.
    return report.problems.empty() ? 0 : 1;
}
