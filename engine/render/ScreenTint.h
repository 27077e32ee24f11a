#pragma once
#include "engine/core/Color.h"

namespace engine {

/// A plain colour laid over a whole picture at a strength: picture * (1 - a) + colour * a, for the colour
/// (rgb) and strength (a) in `color`. A full-screen layer of one colour blended over a picture leaves it
/// exactly so, which lets such a layer be folded into whatever draws beneath it instead of drawn itself.
struct ScreenTint {
    Color color = Color::Clear();

    bool Any() const { return color.a > 0; }
    /// The colour alone shows: nothing beneath it can be seen.
    bool Covers() const { return color.a >= 1; }
    /// This tint with `layer` (colour and strength) laid over it, as one tint.
    ScreenTint Then(const Color& layer) const;

    bool operator==(const ScreenTint&) const = default;
};

}  // namespace engine
