#pragma once

/// Registers the motion comfort settings asset, so content can name it.
void RegisterComfortTypes();
