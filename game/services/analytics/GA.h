#pragma once
// The ad-impression hooks of the second analytics SDK, one per ad network.
#include "game/services/analytics/GAAequusIntegration.h"
#include "game/services/analytics/GAFyberIntegration.h"
#include "game/services/analytics/GAHyperBidIntegration.h"
#include "game/services/analytics/GAIronSourceIntegration.h"
#include "game/services/analytics/GAMopubIntegration.h"
#include "game/services/analytics/GATopOnIntegration.h"
