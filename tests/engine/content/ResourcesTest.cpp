/*
 * Exercises the folder-wide operations on content: collecting resources by class, collecting text
 * files, and checking the whole content folder. Each test writes its own small tree of files, runs
 * one kind of search over it and compares the result as an ordered list, so path order is part of
 * what is tested. Folder arguments are relative to resources/ and searches go down into
 * subfolders. A faulty file is reported and left out, and the rest of the search goes on.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentChecker.h"
#include "engine/content/Resources.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::Resources;

TEST_F(ContentTest, LoadAllFindsEveryAssetOfAClassOrItsSubclassesInEveryFolder) {
    // B is written before A, so the sorted result below cannot come from the order of writing.
    Write("resources/Variables/B.json", R"({"class": "NumberVariable", "fields": {"Value": 2}})");
    Write("resources/Variables/A.json", R"({"class": "NumberVariable", "fields": {"Value": 1}})");
    Write("resources/Deep/More/C.json", R"({"class": "LimitedNumberVariable", "fields": {"Value": 3}})");
    Write("resources/Other/S.json", R"({"class": "Settings"})");
    // The value after "Value" is missing, so the text fails to parse as a whole and the problem is
    // reported at the root, "/".
    Write("resources/Other/Broken.json", R"({"class": "NumberVariable", "fields": {"Value": }})");
    Write("data/Outside.json", R"({"class": "NumberVariable"})");  // not a packaged resource

    // Asking for the base class also returns the LimitedNumberVariable, as a base pointer. Four
    // files under resources/ are of a fitting class and one is broken, which leaves three.
    std::vector<NumberVariable*> all = Resources::LoadAll<NumberVariable>();
    std::vector<float> values;
    for (NumberVariable* v : all) values.push_back(v->Value);
    EXPECT_EQ(values, (std::vector<float>{3, 1, 2}));  // path order: Deep/..., Variables/A, Variables/B
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "resources/Other/Broken.json: /: not valid JSON"));

    // Asking for the derived class leaves only C.json.
    EXPECT_EQ(Resources::LoadAll<LimitedNumberVariable>().size(), 1u);
    EXPECT_EQ(Resources::LoadAll<NumberVariable>("Variables").size(), 2u);
    // An unknown folder gives an empty list, not a failure.
    EXPECT_TRUE(Resources::LoadAll<NumberVariable>("NoSuchFolder").empty());
    // Both calls hand out the same object, so the pointers can be compared.
    EXPECT_EQ(Resources::LoadAll<Settings>()[0], Resources::Load<Settings>("Other/S.json"));
}

TEST_F(ContentTest, LoadTextAssetsReadsEveryTextFileOfAFolder) {
    Write("resources/Localization/Menu.tsv", "key\tEnglish\nplay\tPlay\n");
    Write("resources/Localization/Game.tsv", "key\tEnglish\nwin\tYou win\n");
    // Found through the subfolder. Table.json below sits in the searched folder but is an asset,
    // not a text file, and is left out.
    Write("resources/Localization/Notes/Extra.txt", "more");
    Write("resources/Localization/Table.json", R"({"class": "NumberVariable"})");
    Write("resources/Other/Elsewhere.txt", "no");

    std::vector<engine::TextAsset*> texts = Resources::LoadTextAssets("Localization");
    // In path order: Game.tsv, Menu.tsv, Notes/Extra.txt. A text's name is its file name without
    // the extension.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Name(), "Game");
    EXPECT_EQ(texts[0]->Text(), "key\tEnglish\nwin\tYou win\n");
    EXPECT_EQ(texts[1]->Name(), "Menu");
    EXPECT_EQ(texts[2]->Text(), "more");
    EXPECT_EQ(texts[1], Resources::LoadTextAssets("Localization")[1]);  // shared like every asset
}

TEST_F(ContentTest, CheckerReportsEveryFaultOfEveryFileAndSkipsOtherFormats) {
    Write("resources/Good.json", R"({"class": "NumberVariable", "fields": {"Value": 2}})");
    Write("resources/Bad.json", R"({"class": "NumberVariable", "fields": {"Value": "x", "Extra": 1}})");
    Write(
        "t/P.json",
        R"({"class": "Template", "root": {"name": "P", "children": [{"template": "resources/Bad.json"}]}})");
    // This JSON has no "class" and is skipped, while t/Forgot.json, which also has none, is
    // reported as a fault.
    Write("haptics/patterns.json", R"({"Selection": [10]})");
    Write("shaders/A.glsl", "void main() {}");
    Write("t/Forgot.json", R"({"root": {"name": "P"}})");

    engine::ContentCheckReport report = engine::ContentChecker::CheckAll();
    std::vector<std::string> lines;
    for (const engine::ContentProblem& p : report.problems) lines.push_back(p.ToString());
    // Four problems from three files, sorted by path. Bad.json gives two, so checking goes on
    // after a file's first fault. P.json is at fault only through the file it nests.
    std::vector<std::string> expected = {
        "resources/Bad.json: /fields/Value: expected a number, found a string",
        "resources/Bad.json: /fields/Extra: unknown field \"Extra\"",
        "t/Forgot.json: /: missing \"class\"",
        "t/P.json: /root/children/0/template: \"resources/Bad.json\" has faults and was not loaded",
    };
    EXPECT_EQ(lines, expected);
    // project.json is not written by this test; it is already in the folder when the body begins.
    EXPECT_EQ(report.skipped,
              (std::vector<std::string>{"haptics/patterns.json", "project.json", "shaders/A.glsl"}));
    // Good, Bad, P and Forgot: a file with faults still counts as checked.
    EXPECT_EQ(report.checked.size(), 4u);
}

}  // namespace
}  // namespace contenttest
