#pragma once

namespace engine {

/// Backend interface; implementations live in engine/drivers/.
class HapticsServer {
public:
    virtual ~HapticsServer() = default;
};

}  // namespace engine
