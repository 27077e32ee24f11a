// The game's command line: the input is its arguments, separated by NUL bytes.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);  // without the program name
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    app::CommandLine cmd;
    std::ostringstream out, err;
    cmd.Parse(args, out, err);
    return 0;
}
