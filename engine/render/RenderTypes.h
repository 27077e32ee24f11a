#pragma once

namespace engine {

/// Registers the render components and assets with the type registry (call once at start-up).
void RegisterRenderTypes();

}  // namespace engine
