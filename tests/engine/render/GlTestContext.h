#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/sdl/SdlWindowServer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/support/ContextTest.h"

namespace test {

/// One hidden window with a real GL context (Mesa, SDL's offscreen driver) for the whole test program.
/// Tests that need GL derive from GlTest; it installs the GL server in the test's own engine context.
class GlTestContext {
public:
    static GlTestContext& Get();
    bool Ok() const { return server_ != nullptr; }
    engine::GlRenderServer& Server() { return *server_; }
    engine::SdlWindowServer& Window() { return window_; }

private:
    GlTestContext();
    engine::SdlWindowServer window_;
    std::unique_ptr<engine::GlRenderServer> server_;
};

class GlTest : public ContextTest {
protected:
    void SetUp() override;
};

using Rgba = std::array<int, 4>;

/// The pixel (x, y) of RGBA8 data read from a target of `width` columns.
inline Rgba PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

/// Matches a pixel against an expected colour, allowing one step per channel.
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 1);

/// A blit shader of two passes: 0 multiplies the source by _Tint, 1 inverts it.
/// A shader whose passes (name, fragment source) draw a clip-space quad over the whole target: no culling,
/// no depth test or writes.
std::shared_ptr<engine::Shader> FullScreenShader(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& passes);
std::shared_ptr<engine::Shader> TintShader();

/// Expected 8-bit value of a float colour channel.
inline int Byte(float v) {
    return static_cast<int>((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f);
}

}  // namespace test
