#pragma once
#include "game/foundation/save/Savables.h"
#include "game/ui/framework/SavableCounter.h"

/// The saved currency.
class CurrencyCounter : public SavableCounter<CurrencySavable> {};
