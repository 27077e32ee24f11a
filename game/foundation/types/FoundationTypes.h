#pragma once

/// Registers every class of the foundation that content files can name: the shared variables and
/// design asset, the key store and the label translator.
void RegisterFoundationTypes();
