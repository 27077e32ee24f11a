// Input scripts (--script FILE): timed input, one command a line.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt",
                               error);
    return 0;
}
