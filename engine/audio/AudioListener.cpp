#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {
float g_volume = 1;
}

float AudioListener::Volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioEngine::Server().SetListenerGain(g_volume);
}

// A server installed after the volume was set learns it here.
void AudioListener::OnEnable() {
    AudioEngine::Server().SetListenerGain(g_volume);
}

}  // namespace engine
