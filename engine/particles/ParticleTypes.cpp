/*
 * Ties the string "ParticleSystem" to its class in the type registry, naming Renderer alongside
 * it.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterParticleTypes() {
    TypeRegistry::Register<ParticleSystem, Renderer>("ParticleSystem");
}

}  // namespace engine
