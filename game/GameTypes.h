#pragma once

/// Registers every game class that content can name: each game module's registration, once, before any
/// content is loaded.
void RegisterGameTypes();
