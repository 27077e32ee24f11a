#pragma once
#include "engine/scene/Component.h"

/// Marks an object that can be grabbed and thrown; only such bodies count as hits on the enemy.
class Throwable : public engine::Component {};
