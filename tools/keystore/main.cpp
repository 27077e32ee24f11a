// keystore: reads plain service keys from a file (or standard input) and writes the scrambled
// key-store asset. Keys are never taken from the command line (they would end up in shell history
// and process lists) and never printed.
//
//   keystore [--input FILE] [--output FILE]
//
// Default output: content/resources/KeyManagement/KeyManager.json.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include "engine/platform/ContentFolder.h"

#include "tools/keystore/KeyStoreWriter.h"

int main(int argc, char** argv) {
    std::string input,
        output = (engine::ContentFolder::Path() / "resources/KeyManagement/KeyManager.json").string();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--input" || arg == "--output") && i + 1 < argc) {
            (arg == "--input" ? input : output) = argv[++i];
        } else {
            std::cerr
                << "usage: keystore [--input FILE] [--output FILE]  (values come from the file or stdin)\n";
            return 2;
        }
    }
    std::stringstream text;
    if (input.empty()) {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << "keystore: cannot read " << input << "\n";
            return 1;
        }
        text << in.rdbuf();
    }
    std::vector<std::string> problems;
    std::string asset = KeyStoreWriter::Write(text.str(), problems);
    for (const std::string& p : problems) std::cerr << "keystore: " << p << "\n";
    if (!problems.empty()) return 1;
    std::string problem;
    if (!KeyStoreWriter::Save(output, asset, problem)) {
        std::cerr << "keystore: " << problem << "\n";
        return 1;
    }
    std::cerr << "keystore: wrote " << output << "\n";
    return 0;
}
