// Loading the whole game content (every file, as the content checker does) and copying a 30-object
// template with fields and references on every object.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

// A one-number asset. The parts in the generated content all refer to the same data/Shared.json,
// so loading the template also has asset references to resolve.
class BenchVariable : public engine::Asset {
public:
    float Value = 0;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

// Gives each object a mix of field kinds: a number, a vector, a curve, a list, and references to
// an object, to a component on another object and to an asset.
class BenchPart : public engine::Component {
public:
    float _speed = 0;
    engine::Vector3 _offset;
    engine::Curve _curve;
    std::vector<int> _steps;
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Transform> _sibling;
    engine::Ref<BenchVariable> _shared;
    // These names are the keys that Part writes under "fields", so a field renamed or added here
    // has to change there too.
    template <class V>
    void Describe(V& v) {
        v("_speed", _speed);
        v("_offset", _offset);
        v("_curve", _curve);
        v("_steps", _steps);
        v("_root", _root);
        v("_sibling", _sibling);
        v("_shared", _shared);
    }
};

// Runs from the content benchmark and from every fixture, so the static flag keeps the types from
// being registered more than once per process.
void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    // Keeps log lines out of the benchmark's console output.
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::TypeRegistry::Register<BenchVariable>("BenchVariable");
    engine::TypeRegistry::Register<BenchPart>("BenchPart");
}

// Builds the JSON node of one object carrying a BenchPart. References are paths that start at the
// template's root object, such as "Rig/Arm0/Part1". The default root suits nodes in Rig.json; the
// hand passes its own name, because its file has its own root.
nlohmann::json Part(const std::string& name, const std::string& sibling, const std::string& root = "Rig") {
    return {{"name", name},
            {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 45, 0}}}},
            {"components",
             {{{"class", "BenchPart"},
               {"fields",
                {{"_speed", 2.5},
                 {"_offset", {0, 1, 0}},
                 {"_curve", {{0, 0}, {1, 1}}},
                 {"_steps", {1, 2, 3}},
                 {"_root", root},
                 {"_sibling", sibling},
                 {"_shared", "data/Shared.json"}}}}}}};
}

// Root, 4 arms of 6 parts each, and a nested hand template: 30 objects.
void WriteContent(const std::filesystem::path& dir) {
    // An ofstream does not create missing folders, so both must exist before the files are
    // written.
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "t");
    std::ofstream(dir / "data/Shared.json") << R"({"class": "BenchVariable", "fields": {"Value": 1}})";
    std::ofstream(dir / "t/Hand.json")
        << nlohmann::json{{"class", "Template"}, {"root", Part("Hand", "Hand", "Hand")}}.dump();
    nlohmann::json root = Part("Rig", "Rig/Arm0");
    for (int a = 0; a < 4; ++a) {
        std::string arm = "Arm" + std::to_string(a);
        // The arm's _sibling names the arm itself, while its parts point at one another.
        nlohmann::json armNode = Part(arm, "Rig/" + arm);
        // Each part refers to the next one in its arm, and the modulo closes the ring: Part0 names
        // Part1, and Part5 names Part0 since (5 + 1) % 6 is 0.
        for (int p = 0; p < 6; ++p)
            armNode["children"].push_back(
                Part("Part" + std::to_string(p), "Rig/" + arm + "/Part" + std::to_string((p + 1) % 6)));
        root["children"].push_back(armNode);
    }
    // The nested hand completes the count: 1 root + 4 arms + 4 * 6 parts + 1 hand = 30.
    root["children"].push_back({{"template", "t/Hand.json"}});
    std::ofstream(dir / "t/Rig.json") << nlohmann::json{{"class", "Template"}, {"root", root}}.dump();
}

void BM_LoadFullGameContent(benchmark::State& state) {
    RegisterAll();
    engine::ContentRoot::Set({});  // back to the build tree's content
    size_t files = 0;
    for (auto _ : state) {
        // The caches are emptied outside the timed section. Without this, later iterations would
        // find content already loaded and measure much less work.
        state.PauseTiming();
        engine::AssetDatabase::UnloadAll();
        engine::AudioClip::UnloadAll();
        engine::RenderAssets::Clear();
        state.ResumeTiming();
        engine::ContentCheckReport report = engine::ContentChecker::CheckAll();
        files = report.checked.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_LoadFullGameContent)->Unit(benchmark::kMillisecond);

// Points the content root at a generated temporary folder for as long as it lives, then puts the
// default root back and deletes the folder, so the benchmarks can run in any order.
class TemplateFixture {
public:
    TemplateFixture() {
        RegisterAll();
        // The process id keeps two runs at the same time from writing to and deleting the same
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("splat_content_bench_" + std::to_string(::getpid()));
        WriteContent(dir_);
        engine::ContentRoot::Set(dir_);
        // Drops what was loaded under the previous root, so that lookups from here on go to the
        // new folder.
        engine::AssetDatabase::UnloadAll();
    }
    ~TemplateFixture() {
        engine::AssetDatabase::UnloadAll();
        engine::ContentRoot::Set({});  // back to the build tree's content
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

void BM_LoadAndCheckTemplate30(benchmark::State& state) {
    TemplateFixture content;
    engine::Application app;
    for (auto _ : state) {
        state.PauseTiming();
        // Makes the load below start from the files each time instead of returning the cached
        // template.
        engine::AssetDatabase::UnloadAll();
        state.ResumeTiming();
        if (!engine::AssetDatabase::Load<engine::Template>("t/Rig.json")) {
            state.SkipWithError("the benchmark template did not load");
            return;
        }
    }
}
BENCHMARK(BM_LoadAndCheckTemplate30)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate30(benchmark::State& state) {
    TemplateFixture content;
    // Declared after the fixture and so destroyed before it: the scene is gone by the time the
    // fixture unloads the assets.
    engine::Application app;
    engine::Template* rig = engine::AssetDatabase::Load<engine::Template>("t/Rig.json");
    if (!rig || !engine::AssetDatabase::Load<engine::Template>("t/Rig.json")) {
        state.SkipWithError("the benchmark template did not load");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Instantiate(*rig);
        state.PauseTiming();
        // Read while the copy still exists, so the reported count includes its objects.
        objects = app.GetScene().ObjectCount();
        // Removing each copy, untimed, keeps the scene from growing with the iteration count,
        // which would make later copies run under different conditions from the first.
        app.GetScene().DestroyImmediate(*copy);
        app.RunFrame();  // compacts the scene's lists, as the end of a frame does
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_InstantiateTemplate30)->Unit(benchmark::kMicrosecond);

}  // namespace
