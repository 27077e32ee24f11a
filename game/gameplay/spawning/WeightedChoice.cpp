/*
 * Sums weights and maps a draw onto one of them by walking the list.
 */
#include "game/gameplay/spawning/WeightedChoice.h"

#include <cmath>

namespace WeightedChoice {

float Total(std::span<const float> weights) {
    float total = 0;
    for (float w : weights) total += w;
    return total;
}

// With weights {1, 3}, r = 1 leaves 0 and gives entry 0, while r = 2.5 leaves 1.5, then -1.5, and
// gives entry 1.
int Pick(std::span<const float> weights, float r) {
    for (size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0 || std::fabs(r) < 0.000001f) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace WeightedChoice
