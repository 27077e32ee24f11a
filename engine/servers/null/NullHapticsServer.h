#pragma once
#include <vector>

#include "engine/servers/HapticsServer.h"

namespace engine {

/// Haptics without a device: nothing is felt, every request is recorded in order (tests assert on it).
class NullHapticsServer : public HapticsServer {
public:
    void Play(HapticType type) override { played_.push_back(type); }
    void Update() override {}
    bool IsAvailable() const override { return false; }

    const std::vector<HapticType>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticType> played_;
};

}  // namespace engine
