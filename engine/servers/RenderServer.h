#pragma once

namespace engine {

/// Backend interface; implementations live in engine/drivers/.
class RenderServer {
public:
    virtual ~RenderServer() = default;
};

}  // namespace engine
