#pragma once

namespace engine {

/// Registers AudioSource, AudioListener and AudioClip with the type registry.
void RegisterAudioTypes();

}  // namespace engine
