#pragma once

namespace engine {

/// Backend interface; implementations live in engine/drivers/.
class AudioServer {
public:
    virtual ~AudioServer() = default;
};

}  // namespace engine
