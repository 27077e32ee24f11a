#pragma once

/// Registers the developer diagnostics (the stats overlay), so content can name them.
void RegisterDiagnosticsTypes();
