// The key store tool's input: name=value lines of secrets. No message may repeat the input's text.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/keystore/KeyStoreWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A marker no name of ours contains: if it is in the input, it must not be in a message.
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    KeyStoreWriter::Write(input, problems);
    for (const std::string& p : problems)
        if (input.find("Zq") != std::string::npos && p.find("Zq") != std::string::npos) __builtin_trap();
    return 0;
}
