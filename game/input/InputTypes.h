#pragma once

/// Registers the touch gesture component, so content can name it.
void RegisterInputTypes();
