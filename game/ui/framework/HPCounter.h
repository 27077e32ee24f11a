#pragma once
#include "game/foundation/save/Savables.h"
#include "game/ui/framework/SavableCounter.h"

/// The player's saved hit points.
class HPCounter : public SavableCounter<HPSavable> {};
