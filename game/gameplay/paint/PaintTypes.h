#pragma once

/// Registers the painting components by name for content.
void RegisterPaintTypes();
