// splatgen: draws the splat images into content/ui/splats. Alpha is the shape (a blob with lobes and a
// few droplets around it), red/green/blue a grey shading the splat shader turns into highlights, so one
// image serves every paint colour. Fixed seeds: the output changes only with a recipe.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Size = 128;  // pixels per side
constexpr float Pi = 3.14159265f;

struct Droplet {
    float x, y, r;  // centre and radius in units of the image's half width
};

struct Recipe {
    const char* file;
    unsigned seed;
    int lobes;        // bumps around the rim
    float lobeDepth;  // how far the bumps reach, relative to the base radius
    int droplets;
};

/// Signed distance-like field: positive inside the shape, in units of the half width.
struct Shape {
    float base = 0.55f;
    std::vector<float> lobeAmp, lobePhase;
    std::vector<Droplet> droplets;

    float Field(float x, float y) const {
        const float r = std::sqrt(x * x + y * y);
        const float a = std::atan2(y, x);
        float rim = base;
        for (size_t i = 0; i < lobeAmp.size(); ++i)
            rim += lobeAmp[i] * std::cos(static_cast<float>(i + 2) * a + lobePhase[i]);
        float inside = rim - r;
        for (const Droplet& d : droplets) inside = std::max(inside, d.r - std::hypot(x - d.x, y - d.y));
        return inside;
    }
};

Shape MakeShape(const Recipe& recipe) {
    std::mt19937 rng(recipe.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Shape s;
    for (int i = 0; i < recipe.lobes; ++i) {
        s.lobeAmp.push_back(recipe.lobeDepth * s.base * (0.4f + 0.6f * unit(rng)) /
                            static_cast<float>(i + 1));
        s.lobePhase.push_back(unit(rng) * 2 * Pi);
    }
    for (int i = 0; i < recipe.droplets; ++i) {
        const float a = unit(rng) * 2 * Pi;
        const float dist = 0.72f + 0.18f * unit(rng);
        s.droplets.push_back({dist * std::cos(a), dist * std::sin(a), 0.04f + 0.05f * unit(rng)});
    }
    return s;
}

bool Draw(const Recipe& recipe, const std::string& folder) {
    const Shape shape = MakeShape(recipe);
    std::vector<uint8_t> pixels(Size * Size * 4);
    const float texel = 2.0f / Size;
    for (int py = 0; py < Size; ++py)
        for (int px = 0; px < Size; ++px) {
            const float x = (px + 0.5f) * texel - 1, y = (py + 0.5f) * texel - 1;
            const float f = shape.Field(x, y);
            const float alpha = std::clamp(f / texel + 0.5f, 0.0f, 1.0f);  // one texel of soft edge
            // Brighter towards the upper left and near the rim's inside: a wet, raised blob.
            const float light =
                std::clamp(0.55f + 0.35f * (-x + y) * 0.5f + 0.25f * std::exp(-f * 18.0f), 0.0f, 1.0f);
            const uint8_t grey = static_cast<uint8_t>(std::lround(light * 255));
            uint8_t* p = &pixels[(static_cast<size_t>(py) * Size + px) * 4];
            p[0] = p[1] = p[2] = grey;
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    const std::string path = folder + "/" + recipe.file;
    // Rows go top first in PNG; the shapes are drawn with y up, so write bottom row first for the same look.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), Size, Size, 4, pixels.data(), Size * 4)) {
        std::fprintf(stderr, "splatgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/ui/splats";
    const Recipe recipes[] = {
        {"Splat1.png", 11u, 5, 0.35f, 4},
        {"Splat2.png", 23u, 7, 0.45f, 6},
        {"Splat3.png", 37u, 4, 0.25f, 3},
    };
    bool ok = true;
    for (const Recipe& r : recipes) ok = Draw(r, folder) && ok;
    return ok ? 0 : 1;
}
