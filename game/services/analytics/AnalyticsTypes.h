#pragma once

/// Registers the analytics components (and the analytics SDK stand-in's settings).
void RegisterAnalyticsTypes();
