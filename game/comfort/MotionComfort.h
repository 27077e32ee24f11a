#pragma once
#include <deque>

class MotionComfortSettings;

/// The "reduce flashing and motion" setting (ReducedMotionSettingSavable, saved with music, sound and
/// vibration) as the effects use it. Off, every call leaves the effect as it is. On:
/// - FlashAlpha softens a flash's alpha, and AllowFlash refuses a flash that would make more than
///   `_flashesPerSecond` in the last second (the vignette flash, the wipe flash and the camera blink);
/// - ShakeScale damps screen shake and rocking UI; OvershootScale damps the overshoot of every Back-eased
///   tween (applied through engine::SetOvershootScale by SetEnabled and Apply).
/// The settings screen shows the toggle with Enabled / SetEnabled.
class MotionComfort {
public:
    static constexpr const char* kSettings = "resources/Comfort/MotionComfort.json";

    static bool Enabled();
    /// Saves the setting and applies it at once (the settings screen's toggle calls this).
    static void SetEnabled(bool reduce);
    /// Applies the saved setting to what is set globally (the UI tweens' overshoot); the game calls it at
    /// start-up.
    static void Apply();

    /// The alpha a flash shows at `alpha`.
    static float FlashAlpha(float alpha);
    /// Whether a flash may start now (it is counted when it may); `now` is real seconds.
    static bool AllowFlash(double now);
    /// Multiplier of a screen shake's intensity.
    static float ShakeScale();
    /// Multiplier of a UI tween's overshoot (an OutBack ease's amplitude, say).
    static float OvershootScale();

    /// Forgets the flashes counted (a new level, tests).
    static void Reset();

private:
    static const MotionComfortSettings& Settings();
    static std::deque<double>& Flashes();
};
