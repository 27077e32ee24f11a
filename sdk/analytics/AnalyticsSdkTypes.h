#pragma once

namespace sdk::analytics {
/// Registers the stand-in's settings asset with the type registry.
void RegisterAnalyticsSdkTypes();
}  // namespace sdk::analytics
