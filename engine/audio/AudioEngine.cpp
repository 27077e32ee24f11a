#include "engine/audio/AudioEngine.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/servers/null/NullAudioServer.h"

namespace engine {

namespace {
AudioServer* g_installed = nullptr;

// Owned by the application; when it goes, components fall back to the silent server.
struct InstalledServer {
    std::unique_ptr<AudioServer> server;
    ~InstalledServer() {
        if (g_installed == server.get()) g_installed = nullptr;
    }
};
}  // namespace

AudioServer& AudioEngine::Install(Application& app, std::unique_ptr<AudioServer> server) {
    auto holder = std::make_unique<InstalledServer>();
    holder->server = std::move(server);
    AudioServer* s = app.Own(std::move(holder)).server.get();
    g_installed = s;
    app.AddSystem(FrameStage::LateUpdate, [s] { s->Update(Time::UnscaledDeltaTime()); });
    return *s;
}

AudioServer& AudioEngine::Server() {
    static NullAudioServer silent;
    return g_installed ? *g_installed : silent;
}

}  // namespace engine
