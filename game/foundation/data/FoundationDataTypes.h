#pragma once

/// Registers the shared variables, DesignSetup and SDKRelatedObject with the type registry, so
/// content files can name them.
void RegisterFoundationDataTypes();
