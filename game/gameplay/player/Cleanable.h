#pragma once
#include "engine/scene/Component.h"

/// Marks a throwable as a cleaning object: it takes progress away when it hits the enemy and clears
/// the splats when it is thrown back at the screen.
class Cleanable : public engine::Component {};
