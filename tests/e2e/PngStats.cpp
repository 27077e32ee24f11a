// Pixel statistics of two screenshots of the same run, for the end-to-end tests:
//   e2e_pngstats BEFORE.png AFTER.png MIN_CHANGED X Y W H MIN_CHANGED_IN_BOX
// Passes (exit 0) when at least MIN_CHANGED of all pixels changed between the two (by more than a small
// colour distance) and at least MIN_CHANGED_IN_BOX of the pixels inside the box (pixels, origin top-left
// as in the file) did, and when AFTER holds more distinct colours than a flat fill. Prints the figures.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Image {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    explicit Image(const char* path) {
        int channels = 0;
        px = stbi_load(path, &w, &h, &channels, 4);
    }
    ~Image() { stbi_image_free(px); }
    const unsigned char* At(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 4; }
};

bool Changed(const unsigned char* a, const unsigned char* b) {
    int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    return d > 48;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr, "usage: %s BEFORE.png AFTER.png MIN_CHANGED X Y W H MIN_CHANGED_IN_BOX\n",
                     argv[0]);
        return 2;
    }
    Image before(argv[1]), after(argv[2]);
    if (!before.px || !after.px || before.w != after.w || before.h != after.h) {
        std::fprintf(stderr, "cannot read two screenshots of one size: %s, %s\n", argv[1], argv[2]);
        return 1;
    }
    const double minChanged = std::atof(argv[3]), minInBox = std::atof(argv[8]);
    const int bx = std::atoi(argv[4]), by = std::atoi(argv[5]), bw = std::atoi(argv[6]),
              bh = std::atoi(argv[7]);
    long changed = 0, boxChanged = 0, boxPixels = 0;
    std::set<unsigned> colours;
    for (int y = 0; y < after.h; ++y)
        for (int x = 0; x < after.w; ++x) {
            const unsigned char* a = after.At(x, y);
            bool c = Changed(before.At(x, y), a);
            changed += c;
            colours.insert((a[0] >> 3) << 10 | (a[1] >> 3) << 5 | (a[2] >> 3));
            if (x >= bx && x < bx + bw && y >= by && y < by + bh) {
                ++boxPixels;
                boxChanged += c;
            }
        }
    const double share = static_cast<double>(changed) / (static_cast<double>(after.w) * after.h);
    const double boxShare = boxPixels ? static_cast<double>(boxChanged) / boxPixels : 0;
    std::printf("changed %.4f of the frame (at least %.4f), %.4f of the box (at least %.4f), %zu colours\n",
                share, minChanged, boxShare, minInBox, colours.size());
    return share >= minChanged && boxShare >= minInBox && colours.size() > 16 ? 0 : 1;
}
