#pragma once

namespace engine {

/// Backend interface; implementations live in engine/drivers/.
class PhysicsServer {
public:
    virtual ~PhysicsServer() = default;
};

}  // namespace engine
