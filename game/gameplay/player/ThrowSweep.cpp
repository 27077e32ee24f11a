/*
 * Maps a running clock onto a value that bounces between two bounds, with no state of its own.
 */
#include "game/gameplay/player/ThrowSweep.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

float ThrowSweep::StartTime() {
    return engine::Random::Range(0.0f, 100.0f);
}

float ThrowSweep::ValueAt(float time, float speed, float low, float high) {
    // With low 2, high 5 and speed 1, time 4 gives PingPong(4, 3) = 2, so the result is 4.
    return high > low ? engine::Mathf::PingPong(time * speed, high - low) + low : low;
}
