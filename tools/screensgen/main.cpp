// screensgen: draws the icons of the summary, revive, reward, settings, policy, developer, currency and home
// screens into content/ui/screens (the shapes they share with the other screens, rounded boxes, pills,
// circles, hearts and stars, come from uigen). Icons are white on clear, 128 x 128 (an image colour tints
// them); the coin, the sunburst and the two states of the settings switch keep their own colours. Every shape
// is a signed distance (negative inside, pixels, y up), sampled 4 x 4 times per pixel, so edges are smooth at
// any size.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Size = 128;  // every image is Size x Size pixels
constexpr float Pi = 3.14159265f;

using Shape = std::function<float(float x, float y)>;

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
float Box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - r;
}
/// A convex polygon given counter-clockwise.
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& p) {
    float outside = -1e9f;
    float edge = 1e9f;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [ax, ay] = p[i];
        const auto [bx, by] = p[(i + 1) % p.size()];
        const float len = std::hypot(bx - ax, by - ay);
        outside = std::max(outside, ((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / len);
        edge = std::min(edge, Segment(x, y, ax, ay, bx, by, 0));
    }
    return outside > 0 ? edge : outside;
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Subtract(float a, float b) {
    return std::max(a, -b);
}

struct Pixel {
    float r, g, b, a;
};

bool Write(const std::string& path, const std::function<Pixel(float, float)>& paint, int width = Size,
           int height = Size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            // 4 x 4 samples per pixel on top of the distance coverage: clean small details.
            Pixel sum{0, 0, 0, 0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const Pixel p = paint(px + (sx + 0.5f) / 4, py + (sy + 0.5f) / 4);
                    sum.r += p.r * p.a;
                    sum.g += p.g * p.a;
                    sum.b += p.b * p.a;
                    sum.a += p.a;
                }
            uint8_t* out = &pixels[(static_cast<size_t>(py) * width + px) * 4];
            const float a = sum.a / 16;
            const float k = sum.a > 0 ? 1 / sum.a : 0;
            out[0] = static_cast<uint8_t>(std::lround(std::clamp(sum.r * k, 0.0f, 1.0f) * 255));
            out[1] = static_cast<uint8_t>(std::lround(std::clamp(sum.g * k, 0.0f, 1.0f) * 255));
            out[2] = static_cast<uint8_t>(std::lround(std::clamp(sum.b * k, 0.0f, 1.0f) * 255));
            out[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    stbi_flip_vertically_on_write(1);  // drawn with y up
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "screensgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

/// A white shape (sampled sharply: the supersampling smooths its edge).
bool WriteShape(const std::string& path, const Shape& shape) {
    return Write(path, [&](float x, float y) { return Pixel{1, 1, 1, shape(x, y) <= 0 ? 1.0f : 0.0f}; });
}

constexpr float C = Size * 0.5f;

float Gear(float x, float y) {
    const float angle = std::atan2(y - C, x - C);
    const float teeth = 0.5f + 0.5f * std::cos(angle * 8);
    const float outer = Circle(x, y, C, C, 42 + 12 * std::clamp((teeth - 0.3f) * 2.5f, 0.0f, 1.0f));
    return Subtract(outer, Circle(x, y, C, C, 20));
}
float Note(float x, float y) {
    const float heads = Union(Box(x, y, 36, 34, 20, 16, 15), Box(x, y, 88, 46, 20, 16, 15));
    const float stems = Union(Segment(x, y, 52, 36, 52, 104, 6), Segment(x, y, 104, 48, 104, 116, 6));
    const float beam = Polygon(x, y, {{46, 94}, {110, 106}, {110, 122}, {46, 110}});
    return Union(Union(heads, stems), beam);
}
float Speaker(float x, float y) {
    const float body =
        Union(Box(x, y, 30, C, 14, 18, 4), Polygon(x, y, {{36, 46}, {66, 22}, {66, 106}, {36, 82}}));
    float waves = 1e9f;
    for (float r : {22.0f, 40.0f}) {
        const float ring = std::abs(Circle(x, y, 66, C, r)) - 5;
        const float wedge = std::max(-(x - 72), std::abs(y - C) - (x - 66) * 1.1f);
        waves = Union(waves, std::max(ring, wedge));
    }
    return Union(body, waves);
}
float Vibrate(float x, float y) {
    const float phone = Subtract(Box(x, y, C, C, 22, 40, 8), Box(x, y, C, C + 3, 14, 28, 3));
    float waves = 1e9f;
    for (float side : {-1.0f, 1.0f})
        for (float offset : {34.0f, 48.0f})
            waves = Union(waves, Segment(x, y, C + side * offset, C - 18 + (offset - 34), C + side * offset,
                                         C + 18 - (offset - 34), 4.5f));
    return Union(phone, waves);
}
float AdPlay(float x, float y) {
    const float frame = Subtract(Box(x, y, C, C, 52, 38, 14), Box(x, y, C, C, 42, 28, 8));
    const float play = Polygon(x, y, {{52, 42}, {88, C}, {52, 86}});
    return Union(frame, play);
}
float Star(float x, float y) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        const float a = Pi / 2 + i * Pi / 5;
        const float r = i % 2 ? 22 : 54;
        points.push_back({C + r * std::cos(a), C + 4 + r * std::sin(a)});
    }
    // A star is not convex: the union of the ten triangles from its centre.
    float star = 1e9f;
    for (int i = 0; i < 10; ++i)
        star = Union(star, Polygon(x, y, {{C, C + 4}, points[i], points[(i + 1) % 10]}));
    return star;
}
/// The developer tools: code brackets "< / >".
float Code(float x, float y) {
    const float left = Union(Segment(x, y, 40, 88, 14, C, 8), Segment(x, y, 14, C, 40, 40, 8));
    const float right = Union(Segment(x, y, 88, 88, 114, C, 8), Segment(x, y, 114, C, 88, 40, 8));
    return Union(Union(left, right), Segment(x, y, 72, 98, 56, 30, 7));
}
float Trash(float x, float y) {
    const float bin = Polygon(x, y, {{36, 18}, {92, 18}, {98, 88}, {30, 88}});
    const float slots = Union(Union(Box(x, y, 48, 52, 3.5f, 24, 3), Box(x, y, C, 52, 3.5f, 24, 3)),
                              Box(x, y, 80, 52, 3.5f, 24, 3));
    const float lid = Union(Box(x, y, C, 98, 44, 6, 4), Box(x, y, C, 108, 14, 6, 4));
    return Union(Subtract(bin, slots), lid);
}
float Check(float x, float y) {
    return Union(Segment(x, y, 26, 66, 52, 38, 11), Segment(x, y, 52, 38, 102, 92, 11));
}
float Shield(float x, float y) {
    // A flat top with round corners over a lens that narrows to a point.
    const float lens = std::max(Circle(x, y, C + 44, 84, 84), Circle(x, y, C - 44, 84, 84));
    const float body = Union(Box(x, y, C, 96, 40, 20, 12), std::max(lens, y - 96));
    const float mark = Union(Segment(x, y, 44, 70, 58, 56, 8), Segment(x, y, 58, 56, 86, 86, 8));
    return Subtract(body, mark);
}

/// The collection: a top hat with a band cut out and a brim.
float Hat(float x, float y) {
    const float crown = Subtract(Box(x, y, C, 72, 30, 34, 8), Box(x, y, C, 50, 31, 5, 0));
    return Union(crown, Box(x, y, C, 36, 54, 8, 8));
}
/// The reward: a gift box with a ribbon cut out and a bow on top.
float Gift(float x, float y) {
    const float box = Union(Box(x, y, C, 44, 40, 30, 6), Box(x, y, C, 84, 48, 10, 5));
    const float ribbon = Union(Box(x, y, C, 54, 6, 44, 0), Box(x, y, C, 84, 50, 3, 0));
    const float bow = Union(Circle(x, y, C - 16, 106, 11), Circle(x, y, C + 16, 106, 11));
    return Union(Subtract(box, ribbon), Subtract(bow, Circle(x, y, C, 106, 5)));
}

Pixel Coin(float x, float y) {
    const float d = Circle(x, y, C, C, 58);
    if (d > 0) return {0, 0, 0, 0};
    const float rim = Circle(x, y, C, C, 46);
    const float star = Star(C + (x - C) * 1.6f, C + (y - C) * 1.6f);  // a smaller star stamped in the face
    const float light = 0.5f + 0.5f * std::clamp((y - x) / Size + 0.5f, 0.0f, 1.0f);
    Pixel gold{1.0f * (0.85f + 0.15f * light), 0.74f * (0.85f + 0.15f * light), 0.12f, 1};
    if (rim > 0) gold = {0.93f, 0.58f, 0.05f, 1};
    if (std::abs(rim) < 2.5f) gold = {0.82f, 0.47f, 0.04f, 1};
    if (star < 0 && rim < 0) gold = {1.0f, 0.93f, 0.5f, 1};
    return gold;
}

/// A settings switch, 256 x 118: a pill track with its knob at the right (on, green) or left (off, grey).
Pixel Switch(float x, float y, bool on) {
    constexpr float W = 256, H = 118, R = H / 2 - 2;
    const float track = Box(x, y, W / 2, H / 2, W / 2 - 2, R, R);
    if (track > 0) return {0, 0, 0, 0};
    const float kx = on ? W - H / 2 : H / 2;
    const float knob = Circle(x, y, kx, H / 2 + 2, R - 10);
    const float knobShadow = Circle(x, y, kx, H / 2 - 3, R - 10);
    if (knob <= 0) return {1, 1, 1, 1};
    if (knobShadow <= 0) return on ? Pixel{0.12f, 0.61f, 0.24f, 1} : Pixel{0.62f, 0.6f, 0.74f, 1};
    return on ? Pixel{0.21f, 0.82f, 0.35f, 1} : Pixel{0.85f, 0.84f, 0.93f, 1};
}

/// The sunburst behind a won level's card: twelve soft wedges fading out towards the edge.
Pixel Rays(float x, float y) {
    const float angle = std::atan2(y - C, x - C);
    const float r = std::hypot(x - C, y - C) / C;
    const float wedge = std::cos(angle * 12) > 0.15f ? 1.0f : 0.0f;
    const float fade = std::clamp(1.2f - r * 1.2f, 0.0f, 1.0f) * std::clamp(r * 3, 0.0f, 1.0f);
    return {1, 1, 1, wedge * fade};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/ui/screens";
    bool ok = true;
    ok &= WriteShape(folder + "/Gear.png", Gear);
    ok &= WriteShape(folder + "/Note.png", Note);
    ok &= WriteShape(folder + "/Speaker.png", Speaker);
    ok &= WriteShape(folder + "/Vibrate.png", Vibrate);
    ok &= WriteShape(folder + "/AdPlay.png", AdPlay);
    ok &= WriteShape(folder + "/Code.png", Code);
    ok &= WriteShape(folder + "/Trash.png", Trash);
    ok &= WriteShape(folder + "/Check.png", Check);
    ok &= WriteShape(folder + "/Shield.png", Shield);
    ok &= WriteShape(folder + "/Hat.png", Hat);
    ok &= WriteShape(folder + "/Gift.png", Gift);
    ok &= Write(folder + "/Coin.png", Coin);
    ok &= Write(folder + "/Rays.png", Rays);
    ok &= Write(
        folder + "/SwitchOn.png", [](float x, float y) { return Switch(x, y, true); }, 256, 118);
    ok &= Write(
        folder + "/SwitchOff.png", [](float x, float y) { return Switch(x, y, false); }, 256, 118);
    return ok ? 0 : 1;
}
