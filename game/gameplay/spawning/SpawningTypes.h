#pragma once

/// Registers the spawners and their storages, so content can name them.
void RegisterSpawningTypes();
