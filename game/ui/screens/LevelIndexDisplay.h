#pragma once
#include "engine/ui/Text.h"
#include "game/ui/screens/LevelNumberLabel.h"

/// The level number on a canvas label.
class LevelIndexDisplay : public LevelNumberLabel<engine::Text> {};
