/*
 * Draws integers and floats from the current engine context's one generator, so a single Seed call
 * governs them all.
 */
#include "engine/core/Random.h"

#include "engine/core/EngineContext.h"

namespace engine {

namespace {
struct RandomState {
    std::mt19937 generator{std::random_device{}()};
};
}  // namespace

std::mt19937& Random::Generator() {
    return EngineContext::Current().Get<RandomState>().generator;
}

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int a, int b) {
    // Equal ends draw nothing and leave the sequence where it was. Range(1, 4) gives 1 to 3;
    // Range(4, 1) gives 2 to 4.
    if (a == b) return a;
    if (a < b) return std::uniform_int_distribution<int>(a, b - 1)(Generator());
    return std::uniform_int_distribution<int>(b + 1, a)(Generator());
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

}  // namespace engine
