#pragma once

namespace engine {

/// Backend interface; implementations live in engine/drivers/.
class WindowServer {
public:
    virtual ~WindowServer() = default;
};

}  // namespace engine
