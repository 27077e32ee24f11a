// Localization tables: the tab-separated text files of content/resources/Localization.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/localization/LocalizationParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    // One table alone, and merged with a second table made of its second half.
    LocalizationParser::ParseFile({"Fuzz", text});
    LocalizationParser::ParseLanguages({{"A", text}, {"B", text.substr(text.size() / 2)}});
    return 0;
}
