#pragma once
// Every event record of the game.
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/SaveEvents.h"
#include "game/foundation/events/ThrowEvents.h"
