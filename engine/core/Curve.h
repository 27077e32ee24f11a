#pragma once
#include <vector>

namespace engine {

/// One key of an editor curve. Tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// An editor curve: cubic Hermite between keys, clamped to the first and last key outside them.
/// An infinite tangent makes the segment a step (holds the left key's value).
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float value);
    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::vector<Keyframe>& Keys() { return keys_; }
    void AddKey(const Keyframe& key);
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;  // kept sorted by time
};

}  // namespace engine
