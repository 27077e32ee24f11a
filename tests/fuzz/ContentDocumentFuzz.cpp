// Content documents: templates, scenes, levels and every other JSON asset the game loads by name,
// the key store asset among them.
#include <cstdint>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "tests/fuzz/FuzzContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = [] {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        return true;
    }();
    engine::EngineContext input;  // what one input loads goes with it
    (void)registered;
    static engine::LogCapture quiet;
    quiet.Clear();
    auto& folder = fuzz::FuzzContentFolder::Get();
    // A second document the first may name, so references and nested templates are reached too.
    static const char kOther[] =
        R"({"class": "Template", "root": {"name": "Other", "children": [{"name": "c"}]}})";
    folder.Put("t/Other.json", reinterpret_cast<const uint8_t*>(kOther), sizeof kOther - 1);
    engine::AssetDatabase::Load(folder.Put("t/Input.json", data, size));
    return 0;
}
