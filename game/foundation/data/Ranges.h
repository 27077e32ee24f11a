#pragma once
#include "engine/core/Random.h"

/// A pair of float bounds with a random pick in [min, max], both ends included.
class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}
    float Min() const { return min; }
    float Max() const { return max; }
    float RandomValue() const { return engine::Random::Range(min, max); }
    template <class V>
    void Describe(V& v) {
        v("min", min);
        v("max", max);
    }

private:
    float min = 0;
    float max = 0;
};

/// A pair of int bounds with a random pick in [min, max): max is excluded; min when they are equal.
class IntRange {
public:
    IntRange() = default;
    IntRange(int min, int max) : min(min), max(max) {}
    int Min() const { return min; }
    int Max() const { return max; }
    int RandomValue() const { return engine::Random::Range(min, max); }
    template <class V>
    void Describe(V& v) {
        v("min", min);
        v("max", max);
    }

private:
    int min = 0;
    int max = 0;
};
