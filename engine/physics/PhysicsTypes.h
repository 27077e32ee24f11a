#pragma once

namespace engine {

/// Registers Rigidbody and the collider classes with the type registry, so that templates and scenes
/// can create and configure them.
void RegisterPhysicsTypes();

}  // namespace engine
