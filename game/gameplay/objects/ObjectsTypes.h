#pragma once

/// Registers the lifetime and motion helpers by name for content.
void RegisterObjectsTypes();
