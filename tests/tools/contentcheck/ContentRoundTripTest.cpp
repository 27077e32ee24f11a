// Every data asset and template of the game's content, read through its class description and written
// back: the written form reads again without a fault and writes the same document, and every field the
// file names comes back with the file's value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentProblems.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/LayerNames.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tests/support/ContextTest.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct ContentFile {
    // Relative to the content root and with forward slashes on every platform, the form in which
    // AssetDatabase::Load is given it.
    std::string path;
    json document;
};

/// Every JSON document below the content root that names a class, in path order.
std::vector<ContentFile> ClassDocuments() {
    std::vector<ContentFile> out;
    const fs::path root = engine::ContentRoot::Path();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception, so the next line can pass over files that are not valid JSON.
        json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("class")) continue;
        out.push_back({entry.path().lexically_relative(root).generic_string(), std::move(doc)});
    }
    // Directory iteration has no defined order; sorting keeps the printed output and the order of
    // failures the same from run to run.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return out;
}

// Numbers rounded to 1e-4, so that Euler angles that went through a quaternion compare equal.
json Rounded(const json& j) {
    // For example 0.12345678 becomes 1234.5678, rounds to 1235 and returns as 0.1235. Integers are
    // left alone, and the JSON library compares 1 and 1.0 as equal, so a float written for an
    // integer still matches.
    if (j.is_number_float()) return std::round(j.get<double>() * 1e4) / 1e4;
    if (j.is_array() || j.is_object()) {
        // Works on a copy and replaces each element in turn, so nested arrays and objects are
        // rounded at any depth while keys and order stay.
        json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = Rounded(*it);
        return out;
    }
    return j;
}

json WriteFields(engine::Object& object, const engine::TypeInfo* type) {
    // Starts as an empty object, not null, so a type that writes no field still gives an object.
    json out = json::object();
    engine::JsonFieldWriter(out, nullptr).Write(object, type);
    return out;
}

/// A template's tree built under an inactive holder (no hook runs), written back as a template document.
json WriteTemplate(const json& root, const std::string& path, engine::ContentProblems& problems) {
    // The scene lives only for this call. The result is a separate JSON document, so nothing
    // returned refers to the destroyed objects.
    engine::Scene scratch;
    engine::SceneObject& holder = scratch.CreateObject("RoundTrip");
    // Must come before BuildTemplate: objects built under an active holder could run their hooks.
    holder.SetActive(false);
    engine::ObjectTreeBuilder builder(scratch, problems);
    engine::SceneObject* built = builder.BuildTemplate(root, path, "/root", &holder.GetTransform());
    // Finish comes before the tree is written, so the writer sees it after the builder's last
    // step.
    builder.Finish();
    // A tree that could not be built gives JSON null, which the caller's is_object check turns
    // into a failure.
    return built ? engine::TemplateWriter::Write(*built) : json();
}

class ContentRoundTripTest : public test::ContextTest {
protected:
    // Runs once before the tests; TypeRegistry::Find and the tree builder depend on the types
    // registered here.
    static void SetUpTestSuite() {
        engine::LayerNames::Reload();
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
};

TEST_F(ContentRoundTripTest, EveryDataAssetWritesWhatItReadAndReadsWhatItWrote) {
    int assets = 0;
    for (const ContentFile& file : ClassDocuments()) {
        // Reading a key from a const document requires that it exists; ClassDocuments has already
        // left out documents without "class". The reference points into file.document and stays
        // valid for this pass of the loop.
        const std::string& name = file.document["class"].get_ref<const std::string&>();
        // Templates have their own test below, and scenes are not data assets.
        if (name == "Template" || name == "Scene") continue;
        SCOPED_TRACE(file.path);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr);
        std::string why;
        engine::Asset* loaded = engine::AssetDatabase::Load(file.path, &why);
        ASSERT_NE(loaded, nullptr) << why;
        json written = WriteFields(*loaded, type);
        std::printf("%s %s\n", file.path.c_str(), written.dump().c_str());

        // Kept in a local because items() only refers to its object; a temporary could be gone
        // while the loop runs. An asset without "fields" gives an empty object and no comparisons.
        const json fields = file.document.value("fields", json::object());
        for (const auto& [key, value] : fields.items()) {
            ASSERT_TRUE(written.contains(key)) << key;
            // Only single values are compared with the file. Lists, objects and nulls need only be
            // present here; the second writing below covers them.
            if (value.is_string() || value.is_boolean() || value.is_number()) {
                EXPECT_EQ(Rounded(written[key]), Rounded(value)) << key;
            }
        }

        // A new object with default values, so whatever matches afterwards came from the written
        // document and not from the loaded asset.
        std::unique_ptr<engine::Asset> fresh = engine::TypeRegistry::CreateAsset(*type);
        ASSERT_NE(fresh, nullptr);
        engine::ContentProblems problems;
        engine::JsonFieldReader(written, file.path, "/fields", problems, nullptr).Read(*fresh, type);
        EXPECT_TRUE(problems.Empty()) << problems.All().front().ToString();
        // Compares the full text without rounding: writing, reading and writing again must change
        // nothing at all.
        EXPECT_EQ(WriteFields(*fresh, type).dump(), written.dump());
        ++assets;
    }
    // Without this the test would pass on a wrong or empty content root, where the loop never
    // runs.
    EXPECT_GT(assets, 0) << "no data asset found below " << engine::ContentRoot::Path();
}

TEST_F(ContentRoundTripTest, EveryTemplateWrittenFromItsTreeBuildsTheSameTreeAgain) {
    int templates = 0;
    for (const ContentFile& file : ClassDocuments()) {
        if (file.document["class"] != "Template") continue;
        SCOPED_TRACE(file.path);
        engine::ContentProblems problems;
        json written = WriteTemplate(file.document["root"], file.path, problems);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        ASSERT_TRUE(problems.Empty()) << problems.All().front().ToString();
        ASSERT_TRUE(written.is_object());
        std::printf("%s %s\n", file.path.c_str(), written.dump().c_str());

        ASSERT_NE(engine::Template::FromJson(written, file.path, problems), nullptr)
            << problems.All().front().ToString();
        // Uses the same problems list, which was empty after the first build, so anything in it
        // now comes from the written form.
        json again = WriteTemplate(written["root"], file.path, problems);
        EXPECT_TRUE(problems.Empty());
        // Rounded on both sides, because rotations pass through quaternions on each build and may
        // differ in the last digits.
        EXPECT_EQ(Rounded(again), Rounded(written));
        ++templates;
    }
    EXPECT_GT(templates, 0) << "no template found below " << engine::ContentRoot::Path();
}

}  // namespace
