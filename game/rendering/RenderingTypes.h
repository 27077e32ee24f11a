#pragma once

/// Registers the rendering module's components and renderer features by name.
void RegisterRenderingTypes();
