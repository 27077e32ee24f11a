/*
 * Keeps RGBA pictures in CPU memory, fills them from PNG or JPEG files, render textures or direct
 * writes, and sends them to the GPU when GpuTexture is called. Loaded bytes pass a kind check and
 * a header check before stb_image decodes them; a deferred load stops after those checks and keeps
 * the file in encoded_. Methods that read or edit existing pixels therefore call EnsurePixels
 * first. Writers mark what changed, either everything through dirty_ or a bounding box, and
 * GpuTexture chooses a full or partial send from those marks.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture2D::Texture2D(int width, int height, const Color32& fill) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

Texture2D::~Texture2D() {
    if (gpu_.Valid()) Graphics::Server().DestroyTexture(gpu_.handle);
}

namespace {
constexpr int kMaxSide = 16384;
constexpr size_t kMaxFileBytes = 64u << 20;

// What the decoder allocates follows the header and the chunk lengths, so both are checked against
// the file first: a side longer than any texture may be, or a PNG chunk longer than the bytes left,
// is refused before the decoder sees a byte. Empty when the bytes may be decoded.
std::string HeaderProblem(const std::vector<unsigned char>& bytes) {
    int w = 0, h = 0, channels = 0;
    // A header that stb cannot read is not reported here; the decoder then meets it and its own
    // reason becomes the message.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        (w > kMaxSide || h > kMaxSide))
        return std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than the " +
               std::to_string(kMaxSide) + " a side may be";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return {};
    for (size_t at = 8; at + 8 <= bytes.size();) {
        uint64_t length = (uint64_t{bytes[at]} << 24) | (uint64_t{bytes[at + 1]} << 16) |
                          (uint64_t{bytes[at + 2]} << 8) | bytes[at + 3];
        // The 12 extra bytes are a chunk's length, type and checksum fields. In a 33-byte file
        // whose first chunk claims 13, 13 + 12 = 25 equals the 33 - 8 bytes left and passes; a
        // claim of 14 is refused. The 64-bit length keeps the sum from wrapping.
        if (length + 12 > bytes.size() - at)
            return "a cut-off PNG: a chunk claims " + std::to_string(length) +
                   " bytes, more than the file holds";
        at += 12 + length;
    }
    return {};
}

// What the decoder's terse reason means to the person who made the file.
constexpr const char* kSupported = "; supported: PNG and JPEG (baseline or progressive)";

std::string Explained(const std::string& reason) {
    static const std::pair<const char*, const char*> kMeanings[] = {
        {"outofdata", "a cut-off file: the image data ends early"},
        {"no IDAT", "a PNG without image data (no IDAT chunk)"},
        {"first not IHDR", "a PNG whose first chunk is not its header (IHDR)"},
        {"multiple IHDR", "a PNG with more than one header (IHDR)"},
        {"bad ctype", "a PNG of an unknown colour type"},
        {"1/2/4/8/16-bit only", "a PNG of an unknown bit depth"},
        {"bad zlib header", "a PNG whose compressed data is damaged"},
        {"bad huffman code", "a PNG whose compressed data is damaged"},
        {"bad dist", "a PNG whose compressed data is damaged"},
        {"bad codelengths", "a PNG whose compressed data is damaged"},
        {"not enough pixels", "a PNG with fewer pixels than its header says"},
        {"bad SOF len", "a damaged JPEG header"},
        {"bad DQT", "a damaged JPEG quantisation table"},
        {"bad DHT", "a damaged JPEG Huffman table"},
        {"no SOI", "a JPEG without its start marker"},
        {"no SOF", "a JPEG without its frame header"},
        {"bad component count", "a JPEG with an unknown number of colour components"},
    };
    for (const auto& [code, meaning] : kMeanings)
        if (reason == code) return std::string(meaning) + " (decoder: " + reason + ")" + kSupported;
    return "cannot be decoded (decoder: " + reason + ")" + kSupported;
}

// The decoder reads more kinds than content may hold (GIF, BMP, ...): only PNG and JPEG pass.
std::string KindProblem(const std::vector<unsigned char>& bytes) {
    static const unsigned char kPng[4] = {0x89, 'P', 'N', 'G'}, kJpeg[3] = {0xff, 0xd8, 0xff};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPng, 4) == 0) return {};
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), kJpeg, 3) == 0) return {};
    if (bytes.empty()) return std::string("an empty file") + kSupported;
    std::string found;
    static const char* kHex = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        found += std::string(i ? " " : "") + kHex[bytes[i] >> 4] + kHex[bytes[i] & 15];
    return "neither PNG nor JPEG (the file starts " + found + ")" + kSupported;
}

std::vector<unsigned char> ReadBytes(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    // A file that did not open and a failed tellg both end as -1. Size 0 is accepted here, and
    // KindProblem names the empty file later.
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) {
        problem = size < 0 ? "cannot be read"
                           : "larger than " + std::to_string(kMaxFileBytes >> 20) +
                                 " MiB, the most a picture may be";
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}
}  // namespace

namespace {
struct PictureDecoding {
    bool later = false;
};
bool DecodeLater() {
    return EngineContext::Current().Get<PictureDecoding>().later;
}
}  // namespace

void Texture2D::DecodeWhenFirstUsed(bool later) {
    EngineContext::Current().Get<PictureDecoding>().later = later;
}

void Texture2D::EnsurePixels() const {
    if (encoded_.empty()) return;
    // The file is taken out before decoding, so a damaged one is decoded and logged once, and
    // later calls return early.
    std::vector<unsigned char> bytes = std::move(encoded_);
    encoded_.clear();
    std::string problem;
    std::shared_ptr<Texture2D> decoded = Decode(bytes, problem);
    // width_ and height_ were already given out from the header, and pixel indexes are computed
    // from them, so a picture of another size cannot be used.
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
        pixels_ = std::move(decoded->pixels_);
        return;
    }
    Log::Error("[Texture2D] " + ContentPath() + ": " + (problem.empty() ? "its size changed" : problem));
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path) {
    std::string problem;
    std::vector<unsigned char> bytes = ReadBytes(path, problem);
    int w = 0, h = 0, channels = 0;
    // The checks write their result into problem, and the first failure ends the chain. If only
    // stbi_info_from_memory fails, problem stays empty and the full decode below runs instead.
    if (DecodeLater() && problem.empty() && (problem = KindProblem(bytes)).empty() &&
        (problem = HeaderProblem(bytes)).empty() &&
        stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) && w > 0 &&
        h > 0) {
        // Built as 1 x 1 and then resized by hand, so no full pixel array is allocated. Empty
        // pixels_ beside a filled encoded_ is the deferred state that EnsurePixels resolves.
        auto texture = std::make_shared<Texture2D>(1, 1);
        texture->width_ = w;
        texture->height_ = h;
        texture->pixels_.clear();
        texture->encoded_ = std::move(bytes);
        texture->SetContentPath(path);
        return texture;
    }
    std::shared_ptr<Texture2D> texture = problem.empty() ? Decode(bytes, problem) : nullptr;
    if (!texture) {
        Log::Error("[Texture2D] " + path + ": " + problem);
        return nullptr;
    }
    texture->SetContentPath(path);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<unsigned char>& bytes, std::string& whyNot) {
    // The kind is checked first because HeaderProblem reports nothing for other formats of
    // acceptable size, which stb might then decode.
    if (whyNot = KindProblem(bytes); !whyNot.empty()) return nullptr;
    if (whyNot = HeaderProblem(bytes); !whyNot.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // GL and our pixel rows both start at the bottom
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        whyNot = Explained(stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    std::memcpy(texture->pixels_.data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return texture;
}

Texture2D& Texture2D::White() {
    // Built on the first call and never deleted, so its destructor does not call the graphics
    // server at exit. Callers share one object, and a write to it shows everywhere.
    static Texture2D* t = new Texture2D(4, 4, Color32(255, 255, 255, 255));
    return *t;
}

Texture2D& Texture2D::Black() {
    static Texture2D* t = new Texture2D(4, 4, Color32(0, 0, 0, 255));
    return *t;
}

Texture2D& Texture2D::Transparent() {
    static Texture2D* t = new Texture2D(4, 4, Color32(0, 0, 0, 0));
    return *t;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    EnsurePixels();
    // Reads outside the picture return the nearest edge pixel: with width_ 4, x = 7 reads column 3
    // and x = -2 reads column 0.
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    EnsurePixels();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Color32::From(color);
    dirty_ = true;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // Must come before the size test: a deferred texture has an empty pixels_, so an array of the
    // right size would be refused.
    EnsurePixels();
    if (pixels.size() != pixels_.size()) {
        Log::Error("[Texture2D] SetPixels32 needs width * height pixels");
        return;
    }
    pixels_ = std::move(pixels);
    dirty_ = true;
}

// The mark is set now, not when the span is written, so ask for the span again after each
// GpuTexture call. Do not keep it past SetPixels32 or Reinitialize, which may replace the storage.
std::span<Color32> Texture2D::PixelsForWriting() {
    EnsurePixels();
    dirty_ = true;
    return pixels_;
}

std::span<Color32> Texture2D::PixelsForWriting(int x, int y, int width, int height) {
    EnsurePixels();
    // The box is half-open and cut to the picture: with width_ 10, x = -2 and width 5 cover
    // columns 0 to 2, stored as 0 and 3.
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + std::max(width, 0), 0, width_),
              y1 = std::clamp(y + std::max(height, 0), 0, height_);
    if (x0 < x1 && y0 < y1) {
        // An empty box must not join the union, or its zeros would stretch the result to the
        // origin. Boxes (2,2)-(4,4) and (6,6)-(8,8) merge into (2,2)-(8,8), including the
        // untouched pixels between them.
        const bool none = changedX0_ >= changedX1_ || changedY0_ >= changedY1_;
        changedX0_ = none ? x0 : std::min(changedX0_, x0);
        changedY0_ = none ? y0 : std::min(changedY0_, y0);
        changedX1_ = none ? x1 : std::max(changedX1_, x1);
        changedY1_ = none ? y1 : std::max(changedY1_, y1);
    }
    // The span covers the whole picture, not the rectangle, so pixel (x, y) is at y * width_ + x.
    return pixels_;
}

void Texture2D::Reinitialize(int width, int height) {
    // Drops a file still waiting to be decoded; otherwise the next EnsurePixels would overwrite
    // the new pixels.
    encoded_.clear();
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
    // With a full send pending, GpuTexture discards any marked box, whose edges may lie outside
    // the new size.
    dirty_ = true;
}

// Marks everything, so a box marked through PixelsForWriting gives way to a full send. Leave Apply
// out to keep the partial one.
void Texture2D::Apply() {
    dirty_ = true;
    GpuTexture();
}

void Texture2D::ReadPixels(RenderTexture& source, int x, int y, int width, int height, int destX, int destY) {
    // Position is limited before size, because the room left depends on it: in a source 100 wide,
    // x = 90 and width = 30 give width 10.
    x = std::clamp(x, 0, source.Width());
    y = std::clamp(y, 0, source.Height());
    width = std::clamp(width, 0, source.Width() - x);
    height = std::clamp(height, 0, source.Height() - y);
    std::vector<uint8_t> rgba = source.ReadPixels(x, y, width, height);
    if (rgba.empty()) return;
    EnsurePixels();
    static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");
    // The columns of the read block that land inside this texture, copied a row at a time.
    const int first = std::max(0, -destX), last = std::min(width, width_ - destX);
    // For example, width 8, destX -3 and width_ 4 give first 3 and last 7, so four columns land at
    // 0 to 3.
    if (first >= last) return;
    for (int row = 0; row < height; ++row) {
        const int ty = destY + row;
        if (ty < 0 || ty >= height_) continue;
        // With a negative destX the unsigned index can wrap below zero for a moment; adding first,
        // which is at least -destX, brings it back.
        std::memcpy(&pixels_[static_cast<size_t>(ty) * width_ + destX + first],
                    &rgba[(static_cast<size_t>(row) * width + first) * 4],
                    static_cast<size_t>(last - first) * 4);
    }
    dirty_ = true;
}

bool Texture2D::EncodeToPNG(const std::string& path) const {
    EnsurePixels();
    return WritePng(path, width_, height_, reinterpret_cast<const uint8_t*>(pixels_.data()));
}

GpuHandle Texture2D::GpuTexture() {
    EnsurePixels();
    const bool part = changedX0_ < changedX1_ && changedY0_ < changedY1_;
    // A partial send needs an existing GPU texture and no pending full send. The whole pixel array
    // goes along with width_, and a box from column 2 to 6 is passed as position 2, size 4.
    if (part && gpu_.Valid() && !dirty_)
        Graphics::Server().UpdateTextureRegion(gpu_.handle, changedX0_, changedY0_, changedX1_ - changedX0_,
                                               changedY1_ - changedY0_, width_,
                                               reinterpret_cast<const uint8_t*>(pixels_.data()));
    changedX0_ = changedY0_ = changedX1_ = changedY1_ = 0;
    return UploadPixels(gpu_, dirty_, 1, pixels_.data());
}

void Texture2D::OnSamplingChanged() {
    ApplySampling(gpu_);
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp) {
    // PNG rows run top to bottom; ours start at the bottom.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), width, height, 4, rgbaBottomUp, width * 4);
    // The flip setting is global to stb_image_write, so it is put back to 0, on failure too,
    // before anything else writes an image.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Log::Error("[Texture2D] Cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
