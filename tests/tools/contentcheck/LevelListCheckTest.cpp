/*
 * Builds small content folders and checks which level files LevelListCheck reports as named by no
 * level manager. Write creates the files, and Unlisted runs the check and keeps only the file
 * paths, in the order reported. The tests compare the complete list, so an extra, missing,
 * repeated or reordered entry fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"
#include "tools/contentcheck/LevelListCheck.h"

namespace {

class LevelListCheckTest : public ::testing::Test {
protected:
    // Creates the parent folders first, since opening a stream does not, and closes the file
    // before returning.
    void Write(const std::string& contentPath, const std::string& text) {
        const std::filesystem::path file = folder.Path() / contentPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::vector<std::string> Unlisted() {
        std::vector<std::string> files;
        for (const auto& p : LevelListCheck::Run(folder.Path())) files.push_back(p.file);
        return files;
    }
    // The empty Templates list does not matter here: this check is about whether a level is named,
    // not what it contains.
    static std::string Level() { return R"({"class": "CustomLevel", "fields": {"Templates": []}})"; }
    test::TempDirectory folder;
};

TEST_F(LevelListCheckTest, ALevelThatNoListNamesIsReportedAndListedOrTestLevelsAreNot) {
    // Of the four levels, A and B are in a _customLevels list and C is a _testLevel, which leaves
    // D as the only one reported.
    for (const char* level : {"A", "B", "C", "D"})
        Write(std::string("resources/Levels/") + level + ".json", Level());
    // One manager in a scene lists A and tests C; another, nested deep in a template, lists B.
    Write("scenes/Duel.json", R"({"class": "Scene", "objects": [{"name": "LevelManager", "components": [
        {"class": "LevelManager", "fields": {"_customLevels": ["resources/Levels/A.json"],
                                             "_testLevel": "resources/Levels/C.json"}}]}]})");
    Write("templates/Other.json", R"({"class": "Template", "root": {"name": "X", "children": [{"name": "Y",
        "components": [{"class": "LevelManager", "fields": {"_customLevels": ["resources/Levels/B.json"],
                                                             "_testLevel": null}}]}]}})");
    Write("templates/Broken.json", "{not json");  // the main checker reports this one
    Write("resources/Variables/Speed.json", R"({"class": "FloatVariable", "fields": {"Value": 1}})");
    EXPECT_EQ(Unlisted(), (std::vector<std::string>{"resources/Levels/D.json"}));
}

TEST_F(LevelListCheckTest, WithoutAnyLevelManagerEveryLevelIsReported) {
    Write("resources/Levels/A.json", Level());
    // Written last and outside resources/Levels, yet expected first: a level is recognised by its
    // class and not its folder, and the result is in path order.
    Write("elsewhere/B.json", Level());
    EXPECT_EQ(Unlisted(), (std::vector<std::string>{"elsewhere/B.json", "resources/Levels/A.json"}));
}

}  // namespace
