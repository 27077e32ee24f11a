#pragma once

/// Registers the level flow and outcome components and the level asset, so content can name them.
void RegisterLevelTypes();
