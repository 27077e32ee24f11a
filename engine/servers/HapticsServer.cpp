/*
 * Maps haptic types to names and back through one table, matching text exactly.
 */
#include "engine/servers/HapticsServer.h"

namespace engine {

namespace {
// Must keep the order of HapticType, since both lookups cast between index and enum.
constexpr std::array<std::string_view, 7> kNames{
    "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact",
};
}

std::string_view HapticTypeName(HapticType type) {
    return kNames[static_cast<size_t>(type)];
}

std::optional<HapticType> HapticTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<HapticType>(i);
    }
    return std::nullopt;
}

}  // namespace engine
