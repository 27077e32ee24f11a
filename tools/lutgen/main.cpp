// lutgen: paints the colour-grading lookup strips into content/rendering/luts. A strip is 256 x 16
// pixels: sixteen 16 x 16 tiles side by side; red grows across a tile, blue from tile to tile, green from
// the top row of the picture down (the top row holds green 0). Each grade is a function
// of the neutral colour; the neutral strip maps every colour to itself.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Size = 16;
constexpr int Width = Size * Size;

struct Rgb {
    float r, g, b;
};

using Grade = Rgb (*)(Rgb);

float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

float Luma(Rgb c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Rgb Saturate(Rgb c, float amount) {
    float l = Luma(c);
    return {l + (c.r - l) * amount, l + (c.g - l) * amount, l + (c.b - l) * amount};
}

/// S-curve about mid-grey.
float Contrast(float v, float amount) {
    float s = v * v * (3 - 2 * v);
    return v + (s - v) * amount;
}

Rgb Neutral(Rgb c) {
    return c;
}

/// Sunny: warmer highlights, a touch more saturation and contrast.
Rgb Sunny(Rgb c) {
    c = Saturate(c, 1.2f);
    c = {Contrast(Clamp01(c.r), 0.35f), Contrast(Clamp01(c.g), 0.35f), Contrast(Clamp01(c.b), 0.35f)};
    float l = Luma(c);
    return {c.r + 0.06f * l, c.g + 0.02f * l, c.b - 0.06f * l};
}

/// Candy: lifted shadows tinted violet, cool highlights, strong saturation.
Rgb Candy(Rgb c) {
    c = Saturate(c, 1.35f);
    float l = Luma(c);
    float shadow = 1 - l;
    return {c.r * 0.92f + 0.06f * shadow + 0.03f, c.g * 0.94f + 0.02f,
            c.b * 0.95f + 0.09f * shadow + 0.04f * l};
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

bool Write(const std::string& path, Grade grade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Size * 4);
    for (int row = 0; row < Size; ++row) {  // file rows, top first
        const int green = row;
        for (int x = 0; x < Width; ++x) {
            Rgb in{static_cast<float>(x % Size) / (Size - 1), static_cast<float>(green) / (Size - 1),
                   static_cast<float>(x / Size) / (Size - 1)};
            Rgb out = grade(in);
            uint8_t* p = &rgba[(static_cast<size_t>(row) * Width + x) * 4];
            p[0] = Byte(out.r);
            p[1] = Byte(out.g);
            p[2] = Byte(out.b);
            p[3] = 255;
        }
    }
    return stbi_write_png(path.c_str(), Width, Size, 4, rgba.data(), Width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/rendering/luts";
    const struct {
        const char* name;
        Grade grade;
    } grades[] = {{"Neutral", Neutral}, {"Sunny", Sunny}, {"Candy", Candy}};
    for (const auto& g : grades) {
        std::string path = dir + "/" + g.name + ".png";
        if (!Write(path, g.grade)) {
            std::fprintf(stderr, "lutgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
