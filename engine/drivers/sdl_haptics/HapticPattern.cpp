/*
 * Reads the haptic patterns from a JSON file and checks them strictly. Load goes through every
 * haptic type, looks up its array by name and builds the pulses one at a time, with ReadNumber
 * checking each field. The first problem is logged with its place in the file and ends the load,
 * so a caller gets either a complete set or nothing.
 */
#include "engine/drivers/sdl_haptics/HapticPattern.h"
#include "engine/platform/ContentFolder.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
void Report(const std::filesystem::path& file, const std::string& field, const std::string& problem) {
    Log::Warning("[Haptics] " + file.string() + ": " + field + ": " + problem);
}

// A number in [0, max]; anything else is reported and refused.
bool ReadNumber(const nlohmann::json& pulse, const char* key, float max, float& out,
                const std::filesystem::path& file, const std::string& path) {
    auto it = pulse.find(key);
    // A missing field is no error: out keeps the pulse's default of 0.
    if (it == pulse.end()) return true;  // absent: 0
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > max) {
        Report(file, path + "." + key, "must be a number from 0 to " + std::to_string(max));
        return false;
    }
    out = it->get<float>();
    return true;
}
}  // namespace

// The pause after the last pulse is left out. Pulses of 0.02 s with a 0.05 s pause and 0.03 s with
// a 0.1 s pause last 0.1 s in total.
float HapticPattern::Duration() const {
    float total = 0;
    for (size_t i = 0; i < pulses.size(); ++i)
        total += pulses[i].seconds + (i + 1 < pulses.size() ? pulses[i].pause : 0);
    return total;
}

std::filesystem::path HapticPatternSet::DefaultFile() {
    return ContentFolder::Path() / "haptics" / "patterns.json";
}

std::optional<HapticPatternSet> HapticPatternSet::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        Report(file, "(file)", "cannot be read as a JSON object");
        return std::nullopt;
    }
    HapticPatternSet set;
    // Going through the known types, not the file's keys, is what finds a missing pattern; keys
    // with other names are ignored.
    for (HapticType type : AllHapticTypes) {
        std::string name(HapticTypeName(type));
        auto entry = doc.find(name);
        if (entry == doc.end() || !entry->is_array() || entry->empty()) {
            Report(file, name, "needs an array of at least one pulse");
            return std::nullopt;
        }
        // The type's numeric value is the array index, the same one that Of uses.
        HapticPattern& pattern = set.patterns_[static_cast<size_t>(type)];
        for (size_t i = 0; i < entry->size(); ++i) {
            const nlohmann::json& p = (*entry)[i];
            std::string path = name + "[" + std::to_string(i) + "]";
            HapticPulse pulse;
            if (!p.is_object()) {
                Report(file, path, "must be an object");
                return std::nullopt;
            }
            if (!ReadNumber(p, "low", 1, pulse.low, file, path) ||
                !ReadNumber(p, "high", 1, pulse.high, file, path) ||
                !ReadNumber(p, "seconds", 1, pulse.seconds, file, path) ||
                !ReadNumber(p, "pause", 1, pulse.pause, file, path))
                return std::nullopt;
            // Missing fields end up here as 0: {"high":0.4,"seconds":0.012} passes, while
            // {"high":0.4} has no length and is refused.
            if (pulse.seconds <= 0 || (pulse.low <= 0 && pulse.high <= 0)) {
                Report(file, path, "a pulse needs a length and some strength");
                return std::nullopt;
            }
            pattern.pulses.push_back(pulse);
        }
    }
    return set;
}

}  // namespace engine
