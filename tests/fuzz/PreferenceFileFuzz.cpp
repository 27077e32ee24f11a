// The preference file: its text as read from disk.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/platform/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size), problem;
    engine::PreferenceEntries entries;
    if (!engine::PreferenceFile::Parse(text, entries, problem)) return 0;
    // Whatever is accepted saves and reads back entry for entry (floats bit for bit).
    engine::PreferenceEntries again;
    if (!engine::PreferenceFile::Parse(engine::PreferenceFile::Serialize(entries), again, problem))
        __builtin_trap();
    if (again.size() != entries.size()) __builtin_trap();
    for (auto a = entries.begin(), b = again.begin(); a != entries.end(); ++a, ++b) {
        if (a->first != b->first || a->second.index() != b->second.index()) __builtin_trap();
        if (auto* f = std::get_if<float>(&a->second)) {
            if (std::memcmp(f, &std::get<float>(b->second), sizeof(float)) != 0) __builtin_trap();
        } else if (a->second != b->second) {
            __builtin_trap();
        }
    }
    return 0;
}
