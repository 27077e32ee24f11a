/*
 * Checks that a data asset exists once in memory however it is reached: through a component field,
 * through another asset's field or by a direct load. Pointers are compared, since equal values
 * would not prove sharing. The later tests cover the edges of that rule: a derived class in a base
 * field, a load as the wrong class, and lists whose entries are read only on first use. Such lists
 * check path and class when the list is loaded, and the fields of an entry only when the entry is
 * used.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::AssetDatabase;

TEST_F(ContentTest, ADataAssetIsLoadedOnceAndSharedByEveryHolder) {
    Write("data/Force.json", R"({"class": "NumberVariable", "fields": {"Value": 6}})");
    // "data/./Force.json" differs from "data/Force.json" as text. Paths must be brought to one
    // form before the lookup, or this field would get a second instance.
    Write("data/Settings.json",
          R"({"class": "Settings", "fields": {"speed": "data/./Force.json", "title": "t"}})");
    Write("t/Thrower.json", R"({"class": "Template", "root": {"name": "Thrower",
        "components": [{"class": "Everything", "fields": {"_shared": "data/Force.json"}}]}})");
    Write("t/Aimer.json", R"({"class": "Template", "root": {"name": "Aimer",
        "components": [{"class": "Everything", "fields": {"_shared": "data/Force.json"}}]}})");

    engine::SceneObject* thrower =
        engine::Instantiate(*AssetDatabase::Load<engine::Template>("t/Thrower.json"));
    engine::SceneObject* aimer = engine::Instantiate(*AssetDatabase::Load<engine::Template>("t/Aimer.json"));
    auto* settings = AssetDatabase::Load<Settings>("data/Settings.json");
    ASSERT_TRUE(thrower && aimer && settings);
    // The two holders come from different templates, so the sharing cannot be a side effect of
    // copying a single one.
    NumberVariable* a = thrower->GetComponent<Everything>()->_shared.Get();
    NumberVariable* b = aimer->GetComponent<Everything>()->_shared.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, settings->speed.Get());  // the same file under another spelling of its path
    EXPECT_EQ(a, AssetDatabase::Load<NumberVariable>("data/Force.json"));
    // The asset reports the plain form of its path, and its name is the file name without folder
    // or extension.
    EXPECT_EQ(a->ContentPath(), "data/Force.json");
    EXPECT_EQ(a->Name(), "Force");

    // The new value lives in memory only; the file still says 6.
    a->Value = 11;  // what one holder writes, every holder reads at once
    EXPECT_FLOAT_EQ(b->Value, 11);
    EXPECT_FLOAT_EQ(settings->speed->Value, 11);
    // Run-time values live until the content is unloaded; a new load starts from the file again.
    AssetDatabase::UnloadAll();
    // After the unload only the Ref is asked, and it tests false. The raw pointers a, b and
    // settings must not be used from here on.
    EXPECT_FALSE(thrower->GetComponent<Everything>()->_shared);
    // 6 and not 11: the asset was read from its file again.
    EXPECT_FLOAT_EQ(AssetDatabase::Load<NumberVariable>("data/Force.json")->Value, 6);
}

TEST_F(ContentTest, AssetsThatReferToEachOtherShareOneInstance) {
    // The reference runs from A to N. Loading A brings in N as well, without a separate call.
    Write("data/A.json", R"({"class": "Settings", "fields": {"title": "a", "speed": "data/N.json"}})");
    Write("data/N.json", R"({"class": "LimitedNumberVariable", "fields": {"Value": 1, "Limit": 2}})");
    auto* a = AssetDatabase::Load<Settings>("data/A.json");
    ASSERT_NE(a, nullptr);
    // The field is declared with the base class, but the object is built as the class its file
    // names. The cast shows that, and Limit shows that the derived class's own fields were read.
    auto* n = dynamic_cast<LimitedNumberVariable*>(a->speed.Get());  // a derived class fills a base field
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->Limit, 2);
}

TEST_F(ContentTest, ALoadAsTheWrongClassIsRefusedWithoutHarm) {
    Write("data/N.json", R"({"class": "NumberVariable", "fields": {"Value": 1}})");
    // The file itself is fine, so the refusal concerns only the requested type. The message names
    // both classes.
    EXPECT_EQ(AssetDatabase::Load<Settings>("data/N.json"), nullptr);
    EXPECT_TRUE(
        Log().Contains(engine::LogLevel::Error, "\"data/N.json\" is a NumberVariable, not a Settings"));
    // The refused request must not mark the file as bad: asked for as its real class, it still
    // loads.
    EXPECT_NE(AssetDatabase::Load<NumberVariable>("data/N.json"), nullptr);
}

// Parts named by a list read only when played: the list checks each file's class but loads none of them.
TEST_F(ContentTest, AReferenceReadWhenFirstUsedLoadsItsAssetOnlyThen) {
    Write("data/One.json", R"({"class": "NumberVariable", "fields": {"Value": 1}})");
    Write("data/Two.json", R"({"class": "LimitedNumberVariable", "fields": {"Value": 2, "Limit": 3}})");
    // The class is right and only the value is wrong, so this file passes the check made for the
    // list and fails when it is read in full.
    Write("data/Broken.json", R"({"class": "NumberVariable", "fields": {"Value": "many"}})");
    Write(
        "data/Book.json",
        R"({"class": "Chapters", "fields": {"parts": ["data/One.json", "data/Two.json", "data/Broken.json"]}})");
    auto* book = AssetDatabase::Load<Chapters>("data/Book.json");
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->parts.size(), 3u);
    // The path can be read without loading the part, so looking at either of these does not count
    // as use.
    EXPECT_TRUE(book->parts[1].Deferred());
    EXPECT_EQ(book->parts[1].Path(), "data/Two.json");
    EXPECT_TRUE(AssetDatabase::ProblemsOf("data/Broken.json").empty()) << "not read yet";

    // Testing the reference is its first use and loads the file.
    ASSERT_TRUE(book->parts[1]);
    EXPECT_FLOAT_EQ(book->parts[1]->Value, 2);
    // Once loaded, a deferred part is the same shared instance that a direct load returns.
    EXPECT_EQ(book->parts[1].Get(), AssetDatabase::Load<NumberVariable>("data/Two.json"));
    EXPECT_TRUE(book->parts[0].Deferred()) << "each part on its own";
    // A part that turns out broken counts as none, and says why when it is first used.
    EXPECT_FALSE(book->parts[2]);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "data/Broken.json"));
}

TEST_F(ContentTest, AReferenceReadWhenFirstUsedStillRefusesAWrongOrMissingFileAtOnce) {
    Write("data/Settings.json", R"({"class": "Settings", "fields": {"title": "t"}})");
    // Each case has a part path and a piece of text that the resulting problem must contain.
    struct Case {
        const char* part;
        const char* problem;
    } cases[] = {
        {"data/Settings.json", "\"data/Settings.json\" is a Settings, not a NumberVariable"},
        {"data/Missing.json", "data/Missing.json"},
        {"../outside.json", "is not a path inside the content folder"},
    };
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, so the files are Book0, Book1 and
        // Book2. With a file each, no case can pick up a result or a problem left by an earlier
        // one.
        const std::string file = std::string("data/Book") + std::to_string(&c - cases) + ".json";
        Write(file, std::string(R"({"class": "Chapters", "fields": {"parts": [")") + c.part + "\"]}}");
        // One bad entry refuses the whole list at load time, although no part has been used yet.
        EXPECT_EQ(AssetDatabase::Load<Chapters>(file), nullptr) << c.part;
        bool said = false;
        // A file may have several problems; it is enough that one of them contains the text.
        for (const auto& problem : AssetDatabase::ProblemsOf(file))
            said = said || problem.message.find(c.problem) != std::string::npos;
        EXPECT_TRUE(said) << c.part;
    }
}

}  // namespace
}  // namespace contenttest
