#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The application's random generator (one per engine context). Unseeded (from the OS) unless a test
/// or replay seeds it.
class Random {
public:
    /// Makes every later draw repeatable.
    static void Seed(uint32_t seed);
    /// An integer in [a, b); a == b gives a. With b < a, a value in (b, a].
    static int Range(int a, int b);
    /// A float in [a, b], both ends included.
    static float Range(float a, float b);
    /// A float in [0, 1], both ends included.
    static float Value();

private:
    static std::mt19937& Generator();
};

}  // namespace engine
