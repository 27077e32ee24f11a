#pragma once

/// Registers KeyManager with the type registry, so the key-store asset can be loaded.
void RegisterKeyStoreTypes();
