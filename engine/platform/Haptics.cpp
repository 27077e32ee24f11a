/*
 * Sends haptic requests to one process-wide server, which an application owns and updates each
 * frame.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/Application.h"

namespace engine {

namespace {
HapticsServer* g_installed = nullptr;

// Owned by the application; when it goes, Play has no server any more.
struct InstalledHaptics {
    std::unique_ptr<HapticsServer> server;
    ~InstalledHaptics() {
        // Runs before the member `server` is destroyed. The comparison keeps a newer server
        // installed when an older one goes.
        if (g_installed == server.get()) g_installed = nullptr;
    }
};
}  // namespace

void Haptics::Play(HapticType type) {
    if (g_installed) g_installed->Play(type);
}

// `server` must not be null: it is dereferenced here and on every update.
HapticsServer& Haptics::Install(Application& app, std::unique_ptr<HapticsServer> server) {
    auto holder = std::make_unique<InstalledHaptics>();
    holder->server = std::move(server);
    HapticsServer* s = app.Own(std::move(holder)).server.get();
    g_installed = s;
    app.AddSystem(FrameStage::Update, [s] { s->Update(); });
    return *s;
}

HapticsServer* Haptics::Server() {
    return g_installed;
}

}  // namespace engine
