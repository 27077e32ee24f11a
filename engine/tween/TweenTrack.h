#pragma once
#include <cmath>
#include <functional>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

/// What one tween animates. A track reads its start value when the tween starts (not when it is made,
/// so a tween placed later in a sequence starts from wherever the property is by then) and writes the
/// value for an eased progress every step. New kinds of tween (alpha, anchored position) are new tracks.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// Reads the start value.
    virtual void Begin() = 0;
    /// Writes the value at eased progress `k` (Back easings go below 0 and above 1); `atEnd` asks for
    /// the exact end value.
    virtual void Apply(float k, bool atEnd) = 0;
};

/// Interpolation of the value types tweens support; ints round to the nearest whole number.
inline float TweenLerp(float a, float b, float k) {
    return a + (b - a) * k;
}
inline int TweenLerp(int a, int b, float k) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * k));
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float k) {
    return a + (b - a) * k;
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float k) {
    return a + (b - a) * k;
}

/// A value moved from its start to an end through a getter and a setter.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// Starts from whatever `get` returns when the tween starts.
    ValueTrack(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), to_(end) {}
    /// Starts from `from`, written as soon as the tween starts.
    ValueTrack(T from, T end, Setter set) : set_(std::move(set)), from_(from), to_(end), fixedFrom_(true) {}

    void Begin() override {
        if (!fixedFrom_) from_ = get_();
    }
    void Apply(float k, bool atEnd) override { set_(atEnd ? to_ : TweenLerp(from_, to_, k)); }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_{};
    bool fixedFrom_ = false;
};

}  // namespace engine
