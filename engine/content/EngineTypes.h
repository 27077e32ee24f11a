#pragma once

namespace engine {

/// Registers every engine class that content can name (components and assets of each module), the
/// content formats (Template, Scene) and the loaders of non-JSON files by suffix. Call once at start-up,
/// before loading content; the game registers its own classes after it.
void RegisterEngineTypes();

/// The part of it that belongs to this module: TextAsset, Template, SceneFile, Transform and the JSON
/// formats.
void RegisterContentTypes();

}  // namespace engine
