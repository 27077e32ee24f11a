// glTF meshes and models, text (.gltf) and binary (.glb): the first byte picks the form.
#include <cstdint>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "tests/fuzz/FuzzContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    if (size == 0) return 0;
    engine::EngineContext input;  // what one input loads goes with it
    auto& folder = fuzz::FuzzContentFolder::Get();
    bool binary = data[0] & 1;
    const std::string path = folder.Put(binary ? "m/Input.glb" : "m/Input.gltf", data + 1, size - 1);
    engine::RenderAssets::LoadMesh(path);
    engine::RenderAssets::LoadModel(path);  // the same file as a tree of parts, with its materials
    return 0;
}
