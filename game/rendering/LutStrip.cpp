/*
 * Reorders a flat strip of pixels into a cube of voxels, refusing other sizes.
 */
#include "game/rendering/LutStrip.h"

namespace LutStrip {

std::optional<std::vector<engine::Color32>> ToVolume(const std::vector<engine::Color32>& pixels, int width,
                                                     int height) {
    if (width != Width || height != Height || pixels.size() != static_cast<size_t>(Width * Height))
        return std::nullopt;
    std::vector<engine::Color32> volume(Size * Size * Size);
    // Rows are stored bottom first, so j = 0 reads the last one. Voxel (1, 2, 3), index 801, comes
    // from pixel 3840 + 1 + 48 - 512 = 3377.
    for (int k = 0; k < Size; ++k)
        for (int j = 0; j < Size; ++j)
            for (int i = 0; i < Size; ++i)
                volume[i + Size * j + Size * Size * k] =
                    pixels[(Height - 1) * Width + i + Size * k - Width * j];
    return volume;
}

}  // namespace LutStrip
