#include <cstdio>
#include <cstring>
#include <string>

#include "engine/content/ContentChecker.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/LayerNames.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "tools/contentcheck/LevelListCheck.h"

namespace {

void Usage() {
    std::puts(
        "usage: contentcheck [--verbose] [content folder]\n"
        "Loads every content file, resolves every reference and prints each fault as\n"
        "\"<file>: <json path>: <problem>\". Exit code 0 when there is none, 1 otherwise.");
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage();
            return 0;
        } else {
            folder = argv[i];
        }
    }
    if (!folder.empty()) engine::ContentRoot::Set(folder);
    engine::LayerNames::Reload();
    engine::Log::SetEchoToStderr(verbose);

    engine::RegisterEngineTypes();
    RegisterGameTypes();

    engine::ContentCheckReport report = engine::ContentChecker::CheckAll();
    for (engine::ContentProblem& p : LevelListCheck::Run(engine::ContentRoot::Path())) report.problems.push_back(p);
    for (const engine::ContentProblem& p : report.problems) std::printf("%s\n", p.ToString().c_str());
    if (verbose)
        for (const std::string& s : report.skipped) std::printf("skipped (not an asset): %s\n", s.c_str());
    std::printf("%zu files checked, %zu skipped, %zu problems in %s\n", report.checked.size(),
                report.skipped.size(), report.problems.size(), engine::ContentRoot::Path().string().c_str());
    return report.problems.empty() ? 0 : 1;
}
