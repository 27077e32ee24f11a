#pragma once
#include <memory>

#include "engine/servers/AudioServer.h"

namespace engine {

class Application;

/// Which audio server the audio components play through.
class AudioEngine {
public:
    /// Makes `server` the one every audio component uses from now on, keeps it alive as long as the
    /// application and updates it once a frame (after the frame's updates). Install before the scene loads:
    /// a source keeps the server it was created on.
    static AudioServer& Install(Application& app, std::unique_ptr<AudioServer> server);
    /// The installed server; a silent one when none is installed.
    static AudioServer& Server();
};

}  // namespace engine
