#pragma once

/// The rule both aim sweeps follow (the angle's and the force's): a value going back and forth between
/// two bounds at a steady speed, driven by a clock in seconds that starts each sweep at a random point of
/// its cycle.
class ThrowSweep {
public:
    /// The clock at the start of a sweep, in seconds.
    static float StartTime();
    /// The value at `time` seconds, moving at `speed` units per second between `low` and `high`; `low` when
    /// the bounds leave no room, where the back and forth would be undefined.
    static float ValueAt(float time, float speed, float low, float high);
};
