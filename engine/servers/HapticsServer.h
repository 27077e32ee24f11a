#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace engine {

/// The feedback kinds a phone's haptic engine offers. Each one is felt as its own pattern.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

inline constexpr std::array<HapticType, 7> AllHapticTypes{
    HapticType::Selection,   HapticType::Success,      HapticType::Warning,     HapticType::Failure,
    HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact,
};

/// "Selection", "LightImpact", ...
std::string_view HapticTypeName(HapticType type);
/// The type of a name given by HapticTypeName; nothing for any other text.
std::optional<HapticType> HapticTypeFromName(std::string_view name);

/// Backend interface for haptics; implementations live in engine/drivers/.
class HapticsServer {
public:
    virtual ~HapticsServer() = default;

    /// Starts the pattern of `type`, replacing one still running.
    virtual void Play(HapticType type) = 0;
    /// Once a frame: advances a running pattern.
    virtual void Update() = 0;
    /// True when a device can be felt.
    virtual bool IsAvailable() const = 0;
};

}  // namespace engine
