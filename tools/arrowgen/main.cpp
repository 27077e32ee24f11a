// arrowgen: draws the HUD's aiming arrow into content/ui/arrows, pointing up, base at the bottom edge.
// Two images of the same size: the frame (a thick dark outline around a pale, half-clear body) and the
// fill (the body alone, white, so an image colour tints it). The fill sits inside the outline, so a
// partly filled copy drawn over the frame never covers the outline.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Width = 128, Height = 256;  // pixels
constexpr float Outline = 9;              // outline thickness, pixels

/// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

/// Signed distance to the arrow polygon (negative inside), pixels, y up from the bottom edge.
float ArrowDistance(float x, float y) {
    const float cx = Width * 0.5f;
    const float shaft = 22, head = 56, neck = 140, tip = Height - 14, base = 14;  // half widths and heights
    const float poly[][2] = {{cx - shaft, base}, {cx + shaft, base}, {cx + shaft, neck}, {cx + head, neck},
                             {cx, tip},          {cx - head, neck},  {cx - shaft, neck}};
    constexpr int n = 7;
    float d = 1e9f;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* a = poly[j];
        const float* b = poly[i];
        d = std::min(d, SegmentDistance(x, y, a[0], a[1], b[0], b[1]));
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside ? -d : d;
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

bool Write(const std::string& path, const std::vector<uint8_t>& pixels) {
    stbi_flip_vertically_on_write(1);  // drawn with y up
    if (!stbi_write_png(path.c_str(), Width, Height, 4, pixels.data(), Width * 4)) {
        std::fprintf(stderr, "arrowgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/ui/arrows";
    std::vector<uint8_t> frame(Width * Height * 4), fill(Width * Height * 4);
    for (int py = 0; py < Height; ++py)
        for (int px = 0; px < Width; ++px) {
            const float d = ArrowDistance(px + 0.5f, py + 0.5f);
            const float shape = Coverage(d);
            const float body = Coverage(d + Outline);
            uint8_t* f = &frame[(static_cast<size_t>(py) * Width + px) * 4];
            uint8_t* g = &fill[(static_cast<size_t>(py) * Width + px) * 4];
            // Outline a deep purple-navy; the body white at 45 % so the scene shows through.
            const float r = 0.16f + body * 0.84f, gr = 0.1f + body * 0.9f, b = 0.3f + body * 0.7f;
            const float alpha = shape * (1 - body) + body * 0.45f;
            f[0] = static_cast<uint8_t>(std::lround(r * 255));
            f[1] = static_cast<uint8_t>(std::lround(gr * 255));
            f[2] = static_cast<uint8_t>(std::lround(b * 255));
            f[3] = static_cast<uint8_t>(std::lround(alpha * 255));
            // Fill: white body, a touch brighter towards the left edge for a glossy look.
            const float light = 0.85f + 0.15f * (1 - static_cast<float>(px) / Width);
            g[0] = g[1] = g[2] = static_cast<uint8_t>(std::lround(light * 255));
            g[3] = static_cast<uint8_t>(std::lround(body * 255));
        }
    const bool ok =
        Write(folder + "/PendulumArrow.png", frame) & Write(folder + "/PendulumArrowFill.png", fill);
    return ok ? 0 : 1;
}
