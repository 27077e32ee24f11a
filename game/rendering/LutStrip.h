#pragma once
#include <optional>
#include <vector>

#include "engine/render/Color32.h"

/// Colour lookup tables painted as a strip: 256 x 16 pixels, sixteen 16 x 16 tiles side by side, red
/// across a tile, blue from tile to tile, green from the top row of the strip down.
namespace LutStrip {

constexpr int Size = 16;
constexpr int Width = Size * Size;
constexpr int Height = Size;

/// The 16 x 16 x 16 volume of a strip given bottom row first; voxel (r, g, b) at r + 16 g + 256 b.
/// Nothing when the strip is not exactly 256 x 16 pixels.
std::optional<std::vector<engine::Color32>> ToVolume(const std::vector<engine::Color32>& pixels, int width,
                                                     int height);

}  // namespace LutStrip
