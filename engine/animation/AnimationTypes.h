#pragma once

namespace engine {

/// Registers the animation components and assets by name (animators, rigs, skinned meshes, clips).
void RegisterAnimationTypes();

}  // namespace engine
