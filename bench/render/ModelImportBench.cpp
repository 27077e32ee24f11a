// glTF import: the tomato prop as a tree of parts and as one flattened mesh, and a large exported
// model (Debian's assimp-testmodels 2CylinderEngine.glb: 55,843 vertices, 75,730 triangles).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace {

const char* kEngine = "/usr/share/assimp/models/glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb";

std::string Tomato() {
    return (engine::ContentFolder::Path() / "meshes/Tomato.gltf").string();
}

void BM_LoadTomatoModel(benchmark::State& state) {
    const std::string file = Tomato();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Model::Load(file));
}
BENCHMARK(BM_LoadTomatoModel)->Unit(benchmark::kMicrosecond);

void BM_LoadTomatoFlattened(benchmark::State& state) {
    const std::string file = Tomato();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Mesh::Load(file));
}
BENCHMARK(BM_LoadTomatoFlattened)->Unit(benchmark::kMicrosecond);

// Read from the package's folder, which is the content folder meanwhile (files are read only inside it).
void BM_LoadLargeModel(benchmark::State& state) {
    if (!std::filesystem::exists(kEngine)) {
        state.SkipWithError("assimp-testmodels is not installed");
        return;
    }
    const char* previous = std::getenv("SPLAT_CONTENT_DIR");
    const std::string restore = previous ? previous : "";
    setenv("SPLAT_CONTENT_DIR", "/usr/share/assimp/models", 1);
    engine::LogCapture quiet;  // its materials find no lit shader there
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Model::Load(kEngine));
        quiet.Clear();
    }
    if (previous)
        setenv("SPLAT_CONTENT_DIR", restore.c_str(), 1);
    else
        unsetenv("SPLAT_CONTENT_DIR");
}
BENCHMARK(BM_LoadLargeModel)->Unit(benchmark::kMillisecond);

}  // namespace
