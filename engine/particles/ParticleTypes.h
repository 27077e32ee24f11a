#pragma once

namespace engine {

/// Registers the particle system component by name.
void RegisterParticleTypes();

}  // namespace engine
