// Save documents: the JSON text a savable set is stored as.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/save/SavableSetSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto savables = SavableSetSerializer::FromDocument(text);
        // What was read writes back as a document that reads to the same text.
        std::string again = SavableSetSerializer::ToDocument(savables);
        if (SavableSetSerializer::ToDocument(SavableSetSerializer::FromDocument(again)) != again)
            __builtin_trap();
    } catch (const SavableDocumentError&) {
    }
    return 0;
}
