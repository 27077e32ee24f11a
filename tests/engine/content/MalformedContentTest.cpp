/*
 * Loads deliberately faulty content and checks how it is refused. Each row of a table becomes its
 * own test: its files are written to the temporary folder, one of them is loaded, and the result
 * must be null with the exact error line logged and no Journal hook run. A second load must fail
 * again without logging, while still giving a reason to the caller. The last test covers scene
 * files, which load into a scene that already exists and must leave it untouched when refused.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/content/Template.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::AssetDatabase;
using engine::LogLevel;

// One faulty load. A row may write more files than it asks for, when the fault lies between them:
// data/S.json is well formed, but it names data/Bad.json, which holds true where a number belongs,
// and so both are refused.
struct BadCase {
    // Also becomes the test's name with spaces and punctuation turned into "_", so two rows must
    // not differ in punctuation alone.
    const char* what;
    // Content path to the whole text of that file; the text is written as it stands, so it may be
    // broken JSON.
    std::map<std::string, std::string> files;
    const char* load;      // the file the game asks for
    // Compared whole, so a change in the loader's wording has to be made here too. Most lines read
    // as file, then the place in the JSON, then the reason; list positions count from 0, so the
    // second entry of "_numbers" is "_numbers/1".
    const char* expected;  // the exact error line it must log
};

// Wraps a fault in an otherwise correct template. `components` is the inside of the list and may
// be empty. `extra` follows the closing bracket, still inside the root node, so it has to begin
// with a comma: Player("", R"(, "layer": 40)") ends in "components": [], "layer": 40}}. A
// component passed first is therefore found at /root/components/0, and an extra key directly under
// /root.
std::string Player(const std::string& components, const std::string& extra = "") {
    return R"({"class": "Template", "root": {"name": "Player", "components": [)" + components + "]" + extra +
           "}}";
}

// A node with `depth` levels of children below it.
std::string Nested(int depth) {
    // Built from the inside out: the leaf comes first and each pass puts a parent around it, so
    // Nested(0) is the leaf alone.
    std::string node = R"({"name": "leaf"})";
    // Each pass adds an object and a list, two steps of JSON depth. Nested(70), used in the table,
    // is thus 70 x 2 + 1 = 141 deep before Player adds its own levels, far beyond the limit of 64.
    for (int i = 0; i < depth; ++i) node = R"({"name": "n", "children": [)" + node + "]}";
    return node;
}

// Most rows hold a single fault, so that the expected line can come from nothing else. Positions
// in the messages are worked out from the text: in the first row the second line starts with a
// space, "fields" with its quotes takes columns 2 to 9, the brace is at 12, "Value" takes 13 to
// 19, and the stray closing brace where a value belongs is at column 22. Editing a row's text can
// therefore change its message. To add a case, add a row; the test and its name follow from it.
const BadCase kCases[] = {
    {"broken JSON",
     {{"data/A.json", "{\"class\": \"NumberVariable\",\n \"fields\": {\"Value\": }}"}},
     "data/A.json",
     "data/A.json: /: not valid JSON at line 2, column 22: syntax error while parsing value - unexpected "
     "'}'; expected '[', '{', or a literal"},
    {"no class",
     {{"data/A.json", R"({"fields": {"Value": 1}})"}},
     "data/A.json",
     "data/A.json: /: missing \"class\""},
    {"not an object",
     {{"data/A.json", "[1, 2]"}},
     "data/A.json",
     "data/A.json: /: expected an object with a \"class\", found a list"},
    {"unknown class",
     {{"data/A.json", R"({"class": "NoSuchThing"})"}},
     "data/A.json",
     "data/A.json: /class: unknown class \"NoSuchThing\""},
    {"component class as an asset",
     {{"data/A.json", R"({"class": "Journal"})"}},
     "data/A.json",
     "data/A.json: /class: \"Journal\" is a component class, not an asset class"},
    {"unknown field",
     {{"data/A.json", R"({"class": "NumberVariable", "fields": {"Valeu": 1}})"}},
     "data/A.json",
     "data/A.json: /fields/Valeu: unknown field \"Valeu\""},
    {"unknown top-level key",
     {{"data/A.json", R"({"class": "NumberVariable", "feilds": {}})"}},
     "data/A.json",
     "data/A.json: /feilds: unknown key \"feilds\""},
    {"wrong type",
     {{"data/A.json", R"({"class": "NumberVariable", "fields": {"Value": "fast"}})"}},
     "data/A.json",
     "data/A.json: /fields/Value: expected a number, found a string"},
    {"dangling asset reference",
     {{"data/S.json", R"({"class": "Settings", "fields": {"speed": "data/Nope.json"}})"}},
     "data/S.json",
     "data/S.json: /fields/speed: missing file \"data/Nope.json\""},
    {"asset of the wrong class",
     {{"data/S.json", R"({"class": "Settings", "fields": {"speed": "data/T.json"}})"},
      {"data/T.json", R"({"class": "Settings"})"}},
     "data/S.json",
     "data/S.json: /fields/speed: \"data/T.json\" is a Settings, not a NumberVariable"},
    {"reference to a refused asset",
     {{"data/S.json", R"({"class": "Settings", "fields": {"speed": "data/Bad.json"}})"},
      {"data/Bad.json", R"({"class": "NumberVariable", "fields": {"Value": true}})"}},
     "data/S.json",
     "data/S.json: /fields/speed: \"data/Bad.json\" has faults and was not loaded"},
    {"path out of the content folder",
     {{"data/S.json", R"({"class": "Settings", "fields": {"speed": "../x.json"}})"}},
     "data/S.json",
     "data/S.json: /fields/speed: \"../x.json\" is not a path inside the content folder"},
    {"scene reference in a data asset",
     {{"data/A.json", R"({"class": "Settings", "fields": {"title": 3}})"}},
     "data/A.json",
     "data/A.json: /fields/title: expected a string, found a number"},
    {"unknown component class",
     {{"t/P.json", Player(R"({"class": "Jurnal"})")}},
     "t/P.json",
     "t/P.json: /root/components/0/class: unknown class \"Jurnal\""},
    {"asset class as a component",
     {{"t/P.json", Player(R"({"class": "NumberVariable"})")}},
     "t/P.json",
     "t/P.json: /root/components/0/class: \"NumberVariable\" is an asset class, not a component class"},
    {"unknown component field",
     {{"t/P.json", Player(R"({"class": "Journal", "fields": {"note": "x"}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/note: unknown field \"note\""},
    {"unknown enum member",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_side": "Neutral"}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_side: \"Neutral\" is not one of Player, Enemy"},
    {"wrong list element",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_numbers": [1, "2"]}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_numbers/1: expected a whole number, found a string"},
    {"fractional integer",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_count": 1.5}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_count: expected a whole number, found 1.5"},
    {"short vector",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_offset": [1, 2]}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_offset: expected [x, y, z], found a list of 2"},
    {"unknown struct field",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_range": {"min": 1, "mx": 2}}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_range/mx: unknown field \"mx\""},
    {"dangling object reference",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_target": "Player/Nope"}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_target: dangling reference \"Player/Nope\": no object "
     "\"Player/Nope\""},
    {"missing component on the named object",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_peer": "Player:Journal"}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_peer: dangling reference \"Player:Journal\": the object has no "
     "Journal component"},
    {"component where an object is held",
     {{"t/P.json", Player(R"({"class": "Everything", "fields": {"_target": "Player:Everything"}})")}},
     "t/P.json",
     "t/P.json: /root/components/0/fields/_target: \"Player:Everything\" names a component, but the field "
     "holds an object"},
    {"unknown layer",
     {{"t/P.json", Player("", R"(, "layer": "Lava")")}},
     "t/P.json",
     "t/P.json: /root/layer: unknown layer \"Lava\" (not in project.json \"layers\")"},
    {"layer out of range",
     {{"t/P.json", Player("", R"(, "layer": 40)")}},
     "t/P.json",
     "t/P.json: /root/layer: layer 40 is outside 0..31"},
    {"unknown node key",
     {{"t/P.json", Player("", R"(, "chidlren": [])")}},
     "t/P.json",
     "t/P.json: /root/chidlren: unknown key \"chidlren\""},
    {"bad child node",
     {{"t/P.json", Player("", R"(, "children": [3])")}},
     "t/P.json",
     "t/P.json: /root/children/0: expected an object node, found a number"},
    {"missing nested template",
     {{"t/P.json", Player("", R"(, "children": [{"template": "t/Nope.json"}])")}},
     "t/P.json",
     "t/P.json: /root/children/0/template: missing file \"t/Nope.json\""},
    {"template that includes itself",
     {{"t/P.json", Player("", R"(, "children": [{"template": "t/P.json"}])")}},
     "t/P.json",
     "t/P.json: /root/children/0/template: \"t/P.json\" includes itself"},
    {"override of a missing object",
     {{"t/P.json",
       Player("", R"(, "children": [{"template": "t/R.json", "overrides": {"Nope:Journal": {}}}])")},
      {"t/R.json", R"({"class": "Template", "root": {"name": "R"}})"}},
     "t/P.json",
     "t/P.json: /root/children/0/overrides/Nope:Journal: the template has no object \"Nope\""},
    {"override field of the wrong type",
     {{"t/P.json",
       Player("", R"(, "children": [{"template": "t/R.json", "overrides": {":Journal": {"_note": 1}}}])")},
      {"t/R.json", R"({"class": "Template", "root": {"name": "R", "components": [{"class": "Journal"}]}})"}},
     "t/P.json",
     "t/P.json: /root/children/0/overrides/:Journal/_note: expected a string, found a number"},
    {"two transforms",
     {{"t/P.json", Player(R"({"class": "RectTransform"}, {"class": "RectTransform"})")}},
     "t/P.json",
     "t/P.json: /root/components/1/class: an object has one transform; this one already has a RectTransform"},
    {"template without a root",
     {{"t/P.json", R"({"class": "Template"})"}},
     "t/P.json",
     "t/P.json: /: missing \"root\" object"},
    {"transform of the wrong class",
     {{"t/P.json", R"({"class": "Template", "root": {"transform": {"class": "Journal"}}})"}},
     "t/P.json",
     "t/P.json: /root/transform/class: \"Journal\" is not a transform class"},
    {"unknown transform field",
     {{"t/P.json", R"({"class": "Template", "root": {"transform": {"positon": [0, 0, 0]}}})"}},
     "t/P.json",
     "t/P.json: /root/transform/positon: unknown field \"positon\""},
    {"scene objects not a list",
     {{"s/S.json", R"({"class": "Scene", "objects": {}})"}},
     "s/S.json",
     "s/S.json: /objects: expected a list of objects, found an object"},
    {"dangling reference across scene roots",
     {{"s/S.json",
       R"({"class": "Scene", "objects": [{"name": "A", "components": [{"class": "Journal", "fields": {"_seen": "B/C"}}]}, {"name": "B"}]})"}},
     "s/S.json",
     "s/S.json: /objects/0/components/0/fields/_seen: dangling reference \"B/C\": no object \"B/C\""},
    {"template named by an absolute path",
     {{"t/P.json", Player("", R"(, "children": [{"template": "/etc/hostname.json"}])")}},
     "t/P.json",
     "t/P.json: /root/children/0/template: \"/etc/hostname.json\" is not a path inside the content folder"},
    {"template path climbing out of the folder",
     {{"t/P.json", Player("", R"(, "children": [{"template": "../../outside.json"}])")}},
     "t/P.json",
     "t/P.json: /root/children/0/template: \"../../outside.json\" is not a path inside the content folder"},
    {"number too large for JSON",
     {{"data/A.json", R"({"class": "NumberVariable", "fields": {"Value": 1e400}})"}},
     "data/A.json",
     "data/A.json: /: not valid JSON: number overflow parsing '1e400'"},
    {"nesting deeper than the limit",
     {{"t/P.json", Player("", R"(, "children": [)" + Nested(70) + "]")}},
     "t/P.json",
     "t/P.json: /: nests lists and objects more than 64 deep, the most a content file may"},
    {"unknown kind of file",
     {{"x/A.bin", "??"}},
     "x/A.bin",
     "no loader for \"x/A.bin\" (unknown kind of file)"},
};

// Takes only the parameter interface from GoogleTest, because ContentTest is already a test class;
// ::testing::TestWithParam would bring in a second Test base.
class MalformedContentTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedContentTest, IsRefusedWithItsPreciseMessage) {
    const BadCase& c = GetParam();
    for (auto& [path, text] : c.files) Write(path, text);
    // Drops anything logged during set-up, so the errors read below come from this load.
    Log().Clear();
    // Loaded without a reason string; the log is what counts in this first attempt.
    EXPECT_EQ(AssetDatabase::Load(c.load), nullptr);
    EXPECT_TRUE(Journal::Lines().empty());  // nothing of a refused file ever ran
    std::vector<std::string> errors = Log().Messages(LogLevel::Error);
    // Looks for the line among all errors rather than demanding that it be the only one, since one
    // fault may lead to further messages.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
        << "expected: " << c.expected << "\nlogged:\n"
        << ::testing::PrintToString(errors);
    // A refused file stays refused, and is not reported again.
    Log().Clear();
    // The second attempt asks for the reason as well: silence in the log must not leave the caller
    // without an explanation. Only its presence is checked, not its wording.
    std::string why;
    EXPECT_EQ(AssetDatabase::Load(c.load, &why), nullptr);
    EXPECT_EQ(Log().Count(LogLevel::Error), 0u);
    EXPECT_FALSE(why.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedContentTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "no class" becomes "no_class" and "two transforms" becomes
                             // "two_transforms".
                             std::string name;
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Uses the plain fixture, as it needs two files loaded in turn rather than a row of the table.
TEST_F(ContentTest, ARefusedSceneFileLeavesTheSceneAsItWas) {
    Write("s/Good.json", R"({"class": "Scene", "objects": [{"name": "Keep"}]})");
    // The object itself is fine and the fault sits in its component, so a loader that created
    // objects while still reading would leave an X behind.
    Write("s/Bad.json",
          R"({"class": "Scene", "objects": [{"name": "X", "components": [{"class": "Nope"}]}]})");
    // Stops here on failure, because without "Keep" in the scene the checks below would prove
    // nothing.
    ASSERT_TRUE(engine::SceneFile::Load(GetScene(), "s/Good.json"));
    EXPECT_FALSE(engine::SceneFile::Load(GetScene(), "s/Bad.json"));
    // Both halves are needed: the old object shows the scene was not cleared for the new file, and
    // the missing X shows that nothing of that file was added.
    EXPECT_NE(GetScene().Find("Keep"), nullptr);
    EXPECT_EQ(GetScene().Find("X"), nullptr);
    EXPECT_TRUE(
        Log().Contains(LogLevel::Error, "s/Bad.json: /objects/0/components/0/class: unknown class \"Nope\""));
}

}  // namespace
}  // namespace contenttest
