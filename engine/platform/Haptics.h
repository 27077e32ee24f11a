#pragma once
#include <memory>

#include "engine/servers/HapticsServer.h"

namespace engine {

class Application;

/// The game's haptics: plays one of the feedback types on the installed haptics server.
class Haptics {
public:
    /// Starts the pattern of `type`; nothing is felt when no server is installed or no device exists.
    static void Play(HapticType type);
    /// Makes `server` the one Play uses, keeps it alive as long as the application and advances its
    /// patterns once a frame.
    static HapticsServer& Install(Application& app, std::unique_ptr<HapticsServer> server);
    /// The installed server, or nullptr.
    static HapticsServer* Server();
};

}  // namespace engine
