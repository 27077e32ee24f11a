// texgen: draws the arenas' surface patterns into content/materials/textures. Each image is a light grey
// pattern (about 0.75 to 1) that the material's colour tints, so one recipe keeps the arena's colour and
// its paint contrast; the floor and backdrop show each texture once over the whole face (the paint mask
// shares those texture coordinates, so they cannot tile). Fixed seeds: the output changes only with a
// recipe.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Pattern = std::function<float(float u, float v)>;  // u, v in 0..1 -> brightness 0..1

/// A pattern is drawn as seen: u left to right, v top to bottom. A floor (the cube's top face) maps the
/// image's columns along x and its rows along z, as seen from above. A backdrop (the cube's front face)
/// maps the columns up the face and the rows across it, so its image is drawn turned: `width` x `height`
/// are the face's horizontal and vertical resolution, and the file is `height` pixels wide.
struct Recipe {
    const char* file;
    int width, height;
    Pattern pattern;
    bool backdrop = false;
};

float Fract(float x) {
    return x - std::floor(x);
}
float Line(float x, float width) {
    return Fract(x) < width ? 1.0f : 0.0f;
}

/// A value per cell of a grid, stable for a seed.
float CellNoise(int x, int y, unsigned seed) {
    unsigned h =
        static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^ seed * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

Pattern Planks(float across, float along, unsigned seed) {
    return [=](float u, float v) {
        const int board = static_cast<int>(v * across);
        const float offset = CellNoise(board, 0, seed);
        const int piece = static_cast<int>(u * along + offset * along);
        const float shade = 0.86f + 0.1f * CellNoise(board, piece, seed + 1);
        const float grain = 0.03f * std::sin((u * along + offset) * 40.0f + board);
        const float seam = std::max(Line(v * across, 0.06f), Line(u * along + offset * along, 0.015f));
        return seam > 0 ? 0.62f : shade + grain;
    };
}

Pattern FenceBoards(float boards, unsigned seed) {
    return [=](float u, float v) {
        const int board = static_cast<int>(u * boards);
        if (Fract(u * boards) < 0.08f) return 0.66f;                          // the gap between boards
        return v < 0.08f ? 0.8f : 0.92f + 0.06f * CellNoise(board, 0, seed);  // a rail along the top
    };
}

Pattern Tiles(float across, float along, float grout, bool checker) {
    return [=](float u, float v) {
        if (Line(u * across, grout) > 0 || Line(v * along, grout) > 0) return 0.7f;
        const int parity = (static_cast<int>(u * across) + static_cast<int>(v * along)) & 1;
        return checker && parity ? 0.84f : 1.0f;
    };
}

Pattern Speckle(float density, unsigned seed) {
    return [=](float u, float v) {
        const int x = static_cast<int>(u * density), y = static_cast<int>(v * density);
        const float n = CellNoise(x, y, seed);
        return n > 0.93f ? 0.78f : (n < 0.04f ? 1.0f : 0.92f + 0.04f * CellNoise(x / 8, y / 8, seed + 3));
    };
}

Pattern Dots(float across, float along, float radius) {
    return [=](float u, float v) {
        const float x = Fract(u * across) - 0.5f, y = Fract(v * along) - 0.5f;
        return x * x + y * y < radius * radius ? 0.8f : 1.0f;
    };
}

Pattern Waves(float rows, float amplitude) {
    return [=](float u, float v) {
        const float y = v * rows + amplitude * std::sin(u * 6.2831853f * 8.0f);
        return Line(y, 0.18f) > 0 ? 0.8f : 1.0f;
    };
}

Pattern Hills() {
    return [](float u, float v) {
        // v runs from the top of the face (0) to its foot (1): two rows of soft white hills.
        const float far = 0.55f + 0.12f * std::sin(u * 9.0f) + 0.06f * std::sin(u * 23.0f + 1.0f);
        const float near = 0.75f + 0.1f * std::sin(u * 6.0f + 2.0f);
        return v > near ? 1.0f : (v > far ? 0.9f : 0.8f);
    };
}

Pattern Curtain(float folds) {
    return [=](float u, float) { return 0.82f + 0.18f * std::fabs(std::sin(u * 3.1415927f * folds)); };
}

bool Write(const Recipe& r, const std::string& folder) {
    const int w = r.backdrop ? r.height : r.width, h = r.backdrop ? r.width : r.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = (x + 0.5f) / w, py = (y + 0.5f) / h;
            const float value =
                std::clamp(r.backdrop ? r.pattern(py, 1 - px) : r.pattern(px, py), 0.0f, 1.0f);
            const auto grey = static_cast<uint8_t>(std::lround(value * 255));
            for (int c = 0; c < 3; ++c) pixels[(static_cast<size_t>(y) * w + x) * 3 + c] = grey;
        }
    const std::string path = folder + "/" + r.file;
    if (!stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3)) {
        std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/materials/textures";
    // Floors are 18 x 26 m, backdrops 26 m wide: the counts below make boards and tiles about a metre.
    const Recipe recipes[] = {
        {"BackyardFloor.png", 512, 512, Planks(26, 3, 7u)},
        {"BackyardWall.png", 1024, 256, FenceBoards(32, 5u), true},
        {"BeachFloor.png", 512, 512, Speckle(256, 11u)},
        {"BeachWall.png", 1024, 128, Waves(5, 0.35f), true},
        {"KitchenFloor.png", 512, 512, Tiles(9, 13, 0.04f, true)},
        {"KitchenWall.png", 1024, 512, Tiles(52, 40, 0.08f, false), true},
        {"PlaygroundFloor.png", 512, 512, Dots(9, 13, 0.22f)},
        {"PlaygroundWall.png", 1024, 256, Dots(26, 4, 0.3f), true},
        {"SnowfieldFloor.png", 512, 512, Speckle(200, 17u)},
        {"SnowfieldWall.png", 1024, 256, Hills(), true},
        {"CarnivalFloor.png", 512, 512, Tiles(6, 9, 0.0f, true)},
        {"CarnivalWall.png", 1024, 256, Curtain(30), true},
    };
    bool ok = true;
    for (const Recipe& r : recipes) ok = Write(r, folder) && ok;
    return ok ? 0 : 1;
}
