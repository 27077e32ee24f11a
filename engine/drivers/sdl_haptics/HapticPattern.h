#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/servers/HapticsServer.h"

namespace engine {

/// One push of the motors. Phones' engines have one actuator; controllers a heavy (low) and a light
/// (high frequency) motor, so a pulse says how hard each runs.
struct HapticPulse {
    float low = 0;      // 0..1, the heavy motor
    float high = 0;     // 0..1, the light motor
    float seconds = 0;  // how long the push lasts
    float pause = 0;    // seconds of stillness before the next pulse

    bool operator==(const HapticPulse&) const = default;
};

/// The feel of one haptic type: pulses played one after another.
struct HapticPattern {
    std::vector<HapticPulse> pulses;

    /// Seconds from the first push to the end of the last.
    float Duration() const;
    bool operator==(const HapticPattern&) const = default;
};

/// A pattern for each haptic type, read from content (content/haptics/patterns.json).
class HapticPatternSet {
public:
    /// Reads {"Selection": [{"low":0,"high":0.4,"seconds":0.012,"pause":0}, ...], ...}. Every type must
    /// have a pattern of at least one pulse; a bad file or field is reported (file and field) and gives
    /// nothing.
    static std::optional<HapticPatternSet> Load(const std::filesystem::path& file);
    /// content/haptics/patterns.json of the content folder.
    static std::filesystem::path DefaultFile();

    const HapticPattern& Of(HapticType type) const { return patterns_[static_cast<size_t>(type)]; }

private:
    std::array<HapticPattern, AllHapticTypes.size()> patterns_;
};

}  // namespace engine
