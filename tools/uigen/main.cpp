// uigen: draws the interface's shapes and icons into content/ui/interface. Every shape is white with its
// coverage in alpha (an image colour tints it), drawn from a signed distance (negative inside) with one
// pixel of anti-aliasing, y up from the bottom edge:
//   Rounded   128 x 128, corner radius 40: buttons, cards and panels, sliced with a 44 pixel border
//   Pill       64 x 56,  fully round ends: bars and badges, sliced left and right
//   Circle    128 x 128: round buttons and badges
//   Gradient    4 x 256: alpha from 1 at the bottom to 0 at the top (backdrops behind text)
//   Play, Home, Heart, Star  128 x 128 icons
//   Splat     512 x 512: a crisp cartoon splat for the transition cover
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Point {
    float x, y;
};

using Distance = std::function<float(float x, float y)>;

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x - cx) - halfW + radius, qy = std::fabs(y - cy) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

/// Signed distance to a closed polygon (even-odd inside test).
float Polygon(float x, float y, const std::vector<Point>& poly) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[j], b = poly[i];
        d = std::min(d, SegmentDistance(x, y, a, b));
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

/// The heart: two lobes and a point, in a box of `size` pixels centred on (cx, cy).
float Heart(float x, float y, float cx, float cy, float size) {
    const float s = size / 1.15f;
    float px = std::fabs(x - cx) / s, py = (y - (cy - 0.55f * s)) / s;
    float d;
    if (py + px > 1.0f) {
        d = std::hypot(px - 0.25f, py - 0.75f) - std::sqrt(2.0f) / 4.0f;
    } else {
        const float m = 0.5f * std::max(px + py, 0.0f);
        d = std::sqrt(std::min(std::hypot(px, py - 1.0f) * std::hypot(px, py - 1.0f),
                               (px - m) * (px - m) + (py - m) * (py - m))) *
            (px - py > 0 ? 1.0f : -1.0f);
    }
    return d * s;
}

/// Smooth union of two distances (the blend spans about k pixels).
float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

/// A cartoon splat: a round body with lobes around it, blended smoothly, and a few loose drops. The
/// lobes come from a fixed list, so the shape never changes.
float Splat(float x, float y) {
    constexpr float c = 128, body = 70;
    struct Lobe {
        float angle, distance, radius;
    };
    const Lobe lobes[] = {{0.2f, 62, 34}, {1.1f, 70, 28}, {1.9f, 58, 38}, {2.7f, 72, 26},
                          {3.5f, 60, 36}, {4.3f, 74, 30}, {5.1f, 62, 34}, {5.8f, 76, 22}};
    const Lobe drops[] = {{0.7f, 112, 12}, {2.3f, 108, 10}, {3.9f, 114, 13}, {5.5f, 110, 9}};
    float d = std::hypot(x - c, y - c) - body;
    for (const Lobe& l : lobes)
        d = SmoothUnion(
            d,
            std::hypot(x - c - l.distance * std::cos(l.angle), y - c - l.distance * std::sin(l.angle)) -
                l.radius,
            14);
    for (const Lobe& l : drops)
        d = std::min(
            d, std::hypot(x - c - l.distance * std::cos(l.angle), y - c - l.distance * std::sin(l.angle)) -
                   l.radius);
    return d;
}

std::vector<Point> Star(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 + i * 3.14159265f / 5;
        const float r = i % 2 ? inner : outer;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

bool Write(const std::string& folder, const std::string& name, int w, int h, const Distance& shape,
           const std::function<float(float, float)>& alpha = {}) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const float x = px + 0.5f, y = py + 0.5f;
            float a = shape ? Coverage(shape(x, y)) : 1.0f;
            if (alpha) a *= alpha(x, y);
            uint8_t* p = &pixels[(static_cast<size_t>(py) * w + px) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    stbi_flip_vertically_on_write(1);  // drawn with y up
    const std::string path = folder + "/" + name + ".png";
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        std::fprintf(stderr, "uigen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/ui/interface";
    bool ok = true;
    ok &= Write(out, "Rounded", 128, 128,
                [](float x, float y) { return RoundedBox(x, y, 64, 64, 63, 63, 40); });
    ok &= Write(out, "Pill", 64, 56,
                [](float x, float y) { return RoundedBox(x, y, 32, 28, 31.5f, 27.5f, 27.5f); });
    ok &= Write(out, "Circle", 128, 128, [](float x, float y) { return std::hypot(x - 64, y - 64) - 63; });
    // The first and last 8 rows are flat, so bilinear sampling at the edges never reaches the far end.
    ok &= Write(out, "Gradient", 4, 256, {}, [](float, float y) {
        const float t = std::clamp(1 - (y - 8) / 240, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    });
    // A play triangle pointing right, its corners rounded by 10 pixels, optically centred.
    ok &= Write(out, "Play", 128, 128, [](float x, float y) {
        return Polygon(x, y, {{44, 30}, {44, 98}, {98, 64}}) - 10;
    });
    // A house: roof and walls with a door cut out.
    ok &= Write(out, "Home", 128, 128, [](float x, float y) {
        const float body =
            Polygon(x, y, {{30, 18}, {98, 18}, {98, 66}, {110, 66}, {64, 108}, {18, 66}, {30, 66}}) - 4;
        const float door = RoundedBox(x, y, 64, 30, 12, 20, 6);
        return std::max(body, -door);
    });
    ok &= Write(out, "Heart", 128, 128, [](float x, float y) { return Heart(x, y, 64, 62, 112); });
    ok &= Write(out, "Star", 128, 128,
                [](float x, float y) { return Polygon(x, y, Star(64, 60, 60, 27)) - 3; });
    ok &= Write(out, "Splat", 512, 512, [](float x, float y) { return Splat(x / 2, y / 2) * 2; });
    return ok ? 0 : 1;
}
