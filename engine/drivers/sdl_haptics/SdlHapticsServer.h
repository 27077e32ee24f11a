#pragma once
#include <memory>

#include "engine/drivers/sdl_haptics/HapticPattern.h"
#include "engine/servers/HapticsServer.h"

namespace engine {

/// The haptics server for this platform: SDL's haptic or rumble device when one exists, with the
/// patterns of content/haptics/patterns.json; otherwise the recording null server, with one information
/// line on the log. Never a plain buzz: without patterns nothing is felt.
std::unique_ptr<HapticsServer> CreateHapticsServer();

/// Haptics through an SDL haptic device (simple rumble) or a game controller's rumble motors.
class SdlHapticsServer : public HapticsServer {
public:
    /// Opens the first device that can rumble; null when there is none.
    static std::unique_ptr<SdlHapticsServer> Open(HapticPatternSet patterns);
    ~SdlHapticsServer() override;

    void Play(HapticType type) override;
    void Update() override;
    bool IsAvailable() const override { return true; }

    struct Impl;

private:
    explicit SdlHapticsServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
