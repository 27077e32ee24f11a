#pragma once

/// Registers the advertising components (and the ad network's settings asset) with the type registry.
void RegisterAdsTypes();
