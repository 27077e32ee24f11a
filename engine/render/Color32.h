/*
 * Holds a colour in four bytes and converts it to and from the float Color.
 */
#pragma once
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

/// An 8-bit-per-channel colour, as textures store pixels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(const Color& c) {
        // Clamps to 0..1, then adds a half so that the cast rounds to nearest: 0.5 gives 127.5 +
        // 0.5 = 128, and 1 gives 255.5, cut to 255.
        auto q = [](float v) { return static_cast<uint8_t>((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
