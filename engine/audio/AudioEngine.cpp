#include "engine/audio/AudioEngine.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/servers/null/NullAudioServer.h"

namespace engine {

namespace {
struct AudioState {
    AudioServer* installed = nullptr;
    NullAudioServer silent;  // while no server is installed
};
AudioState& State() {
    return EngineContext::Current().Get<AudioState>();
}

// Owned by the application; when it goes, components fall back to the silent server.
struct InstalledServer {
    std::unique_ptr<AudioServer> server;
    ~InstalledServer() {
        if (State().installed == server.get()) State().installed = nullptr;
    }
};
}  // namespace

AudioServer& AudioEngine::Install(Application& app, std::unique_ptr<AudioServer> server) {
    auto holder = std::make_unique<InstalledServer>();
    holder->server = std::move(server);
    AudioServer* s = app.Own(std::move(holder)).server.get();
    State().installed = s;
    app.AddSystem(FrameStage::LateUpdate, [s] { s->Update(Time::UnscaledDeltaTime()); });
    return *s;
}

AudioServer& AudioEngine::Server() {
    AudioState& s = State();
    return s.installed ? *s.installed : s.silent;
}

}  // namespace engine
