#pragma once

/// Registers the screen classes content can name.
void RegisterScreensTypes();
