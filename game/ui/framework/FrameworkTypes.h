#pragma once

/// Registers the interface framework's classes content can name.
void RegisterFrameworkTypes();
