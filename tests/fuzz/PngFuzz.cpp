// PNG textures.
#include <cstdint>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "tests/fuzz/FuzzContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::EngineContext input;  // what one input loads goes with it
    static engine::LogCapture quiet;
    quiet.Clear();
    engine::RenderAssets::LoadTexture(fuzz::FuzzContentFolder::Get().Put("p/Input.png", data, size));
    return 0;
}
