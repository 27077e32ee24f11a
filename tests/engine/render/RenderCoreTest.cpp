// Real-GL checks of the render core: targets, draws, keyword variants, textures, command buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>

#include "engine/render/Blitter.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ScreenTint.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
using test::Byte;
using test::Near;
using test::PixelAt;
using test::Rgba;

namespace {

/// Draws in clip space: the view-projection is the identity, so a quad scaled by 2 fills the target.
void UseClipSpace() {
    // The matrix is global shader state, not part of a target or a material, so each test that
    // places quads in clip coordinates calls this before it draws. A matrix left by another draw,
    // such as a camera's or an overlay's, would move every quad.
    Shader::SetGlobalMatrix("_MatrixVP", Matrix4x4::Identity());
}

// Each call makes its own material, so a colour, keyword or texture set on one does not show on
// another. DrawQuad takes the material by reference, so the caller must hold the returned pointer
// for as long as it draws.
std::shared_ptr<Material> UnlitMaterial(const Color& color) {
    auto m = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Unlit.shader"));
    m->SetColor("_Color", color);
    return m;
}

// Binds the target on each call but does not clear it, so draws pile up on what is already there.
// A test that samples pixels its quads leave uncovered has to clear first; one that fills the
// whole target does not need to. The mesh is static, so all calls share one quad.
void DrawQuad(RenderTexture& target, Material& m, const Matrix4x4& placement) {
    static auto quad = MeshPrimitives::Quad();
    Graphics::Server().BindRenderTarget(target.GpuTarget(), target.Width(), target.Height());
    DrawSubmitter::Draw(*quad, 0, m, 0, placement);
}

class RenderCoreTest : public test::GlTest {};

TEST_F(RenderCoreTest, ClearedTargetReadsBackItsColour) {
    RenderTexture rt(8, 4);
    Graphics::Server().BindRenderTarget(rt.GpuTarget(), 8, 4);
    Graphics::Server().Clear(true, false, Color(0.2f, 0.4f, 0.6f, 1));
    auto px = rt.ReadPixels(0, 0, 8, 4);
    // Four bytes a pixel: 8 x 4 x 4 = 128. This is an ASSERT because the loop below indexes into
    // the buffer and must not run on a short one.
    ASSERT_EQ(px.size(), 8u * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_TRUE(Near(PixelAt(px, 8, x, y), {Byte(0.2f), Byte(0.4f), Byte(0.6f), 255}));
}

// Each case fills a fresh blue texture from a target that is red all over, then works out for
// itself which texels should have turned red. Both ends can be cut: the block by the target's
// edges, and the landing place by the texture's.
TEST_F(RenderCoreTest, ReadingATargetIntoATextureKeepsToTheTexturesBounds) {
    struct Case {
        const char* name;
        int x, y, width, height;  // the block of the 8 x 4 target read
        int destX, destY;         // where it lands in the 6 x 6 texture
    };
    // "Past the left and bottom edges" reads 4 x 3 pixels to (-2, -1): columns -2..1 and rows
    // -1..1, of which the texture keeps the 2 x 2 texels at its corner. "Past the right and top
    // edges" lands on columns 3..7 and rows 4..7, of which columns 3..5 and rows 4..5 remain.
    const std::vector<Case> cases = {
        {"inside", 1, 1, 3, 2, 2, 3},
        {"whole target at the corner", 0, 0, 8, 4, 0, 0},
        {"past the left and bottom edges", 0, 0, 4, 3, -2, -1},
        {"past the right and top edges", 2, 0, 5, 4, 3, 4},
        {"wholly outside", 0, 0, 2, 2, 7, 0},
        {"block larger than the target", -3, -3, 20, 20, 1, 1},
    };
    RenderTexture rt(8, 4);
    Graphics::Server().BindRenderTarget(rt.GpuTarget(), 8, 4);
    Graphics::Server().Clear(true, false, Color(1, 0, 0, 1));
    const Color32 blank(0, 0, 255, 255), red(255, 0, 0, 255);
    for (const Case& c : cases) {
        Texture2D texture(6, 6, blank);
        texture.ReadPixels(rt, c.x, c.y, c.width, c.height, c.destX, c.destY);
        // The block read is what is left of it inside the target.
        const int x0 = std::clamp(c.x, 0, 8), y0 = std::clamp(c.y, 0, 4);
        // The start is clamped first and the size is then cut to what is left from there; the
        // destination does not move. For the block at (-3, -3) sized 20 x 20 this gives start (0,
        // 0) and size 8 x 4, which lands on columns 1..8 and rows 1..4, so the texture shows red
        // in columns 1..5 of those rows.
        const int w = std::clamp(c.width, 0, 8 - x0), h = std::clamp(c.height, 0, 4 - y0);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool covered = x >= c.destX && x < c.destX + w && y >= c.destY && y < c.destY + h;
                // Pixels are stored row by row, six to a row: texel (2, 3) is element 3 * 6 + 2 =
                // 20.
                const Color32 p = texture.GetPixels32()[static_cast<size_t>(y) * 6 + x];
                const Color32 want = covered ? red : blank;
                // Red and blue are enough to tell the two colours apart, as both have green 0 and
                // alpha 255. The match is exact, since only full and zero channels are involved.
                EXPECT_TRUE(p.r == want.r && p.b == want.b) << c.name << " at " << x << "," << y;
            }
    }
}

TEST_F(RenderCoreTest, QuadsLandOnTheirPixelsWithTheirColours) {
    // Four quads, one per quadrant of a 32 x 32 target, origin bottom-left.
    UseClipSpace();
    RenderTexture rt(32, 32);
    Graphics::Server().BindRenderTarget(rt.GpuTarget(), 32, 32);
    Graphics::Server().Clear(true, false, Color::Black());
    struct Case {
        Vector3 centre;
        Color color;
        int px, py;  // a pixel inside the quadrant
    };
    // With the identity view-projection, a unit quad centred at -0.5 spans clip -1..0, which is
    // pixels 0..15 of 32; one centred at 0.5 spans 0..1, pixels 16..31. The four quads therefore
    // meet exactly between pixels 15 and 16, with no gap or overlap.
    const Case cases[] = {{{-0.5f, -0.5f, 0}, Color::Red(), 4, 4},
                          {{0.5f, -0.5f, 0}, Color::Green(), 28, 4},
                          {{-0.5f, 0.5f, 0}, Color::Blue(), 4, 28},
                          {{0.5f, 0.5f, 0}, Color(1, 1, 0, 1), 28, 28}};
    // Holds every material until the target has been read back, instead of letting each one die at
    // the end of its loop turn.
    std::vector<std::shared_ptr<Material>> keep;
    for (const Case& c : cases) {
        keep.push_back(UnlitMaterial(c.color));
        DrawQuad(rt, *keep.back(), Matrix4x4::TRS(c.centre, Quaternion::Identity(), {1, 1, 1}));
    }
    auto px = rt.ReadPixels(0, 0, 32, 32);
    for (const Case& c : cases) {
        Rgba want{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255};
        EXPECT_TRUE(Near(PixelAt(px, 32, c.px, c.py), want)) << c.px << "," << c.py;
        // The pixel of this quadrant nearest the centre of the target. For the green quad (28, 4)
        // it is (16, 15). A quad shifted or sized wrongly by a single pixel would leave it black
        // or in a neighbour's colour, which the sample deep inside the quadrant would not notice.
        EXPECT_TRUE(Near(PixelAt(px, 32, c.px < 16 ? 15 : 16, c.py < 16 ? 15 : 16), want))
            << "quadrant corner";
    }
}

TEST_F(RenderCoreTest, BackFacesAreCulled) {
    UseClipSpace();
    RenderTexture rt(8, 8);
    Graphics::Server().BindRenderTarget(rt.GpuTarget(), 8, 8);
    Graphics::Server().Clear(true, false, Color::Black());
    auto m = UnlitMaterial(Color::White());
    // Turned half way round about y, the quad shows its back.
    DrawQuad(rt, *m, Matrix4x4::TRS({}, Quaternion::Euler(0, 180, 0), {2, 2, 2}));
    // Still the clear colour, so the turned quad drew nothing. The second draw uses the same
    // material and target and differs only in the turn, which shows that the black came from
    // culling and not from a draw that failed for some other reason.
    EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 8, 8), 8, 4, 4), {0, 0, 0, 255}));
    DrawQuad(rt, *m, Matrix4x4::Scale({2, 2, 2}));
    EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 8, 8), 8, 4, 4), {255, 255, 255, 255}));
}

// A negative scale mirrors the quad; its front still shows and its back is still culled (a model part
// mirrored by its node arrives this way).
TEST_F(RenderCoreTest, MirroredPlacementsKeepTheirFrontFaces) {
    // Mirroring one axis reverses the order in which the corners run on screen, so winding alone
    // no longer tells front from back. The mirrored and turned quad puts its corners just where
    // the plain one does, yet must be culled; the quad mirrored in x lands like the turned one,
    // yet must show. The sign of the placement's determinant separates them: -2 * 2 * 2 is
    // negative, -2 * -2 * 2 is positive.
    UseClipSpace();
    struct Case {
        const char* what;
        Matrix4x4 placement;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"mirrored in x", Matrix4x4::Scale({-2, 2, 2}), true},
        {"mirrored in two axes (a half turn)", Matrix4x4::Scale({-2, -2, 2}), true},
        {"mirrored and turned to show its back", Matrix4x4::TRS({}, Quaternion::Euler(0, 180, 0), {-2, 2, 2}),
         false},
    };
    RenderTexture rt(8, 8);
    auto m = UnlitMaterial(Color::White());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graphics::Server().BindRenderTarget(rt.GpuTarget(), 8, 8);
        // Cleared for each case, because the white quad of an earlier one would otherwise remain
        // and the culled case, which expects black, would read it.
        Graphics::Server().Clear(true, false, Color::Black());
        DrawQuad(rt, *m, c.placement);
        const Rgba expected = c.shows ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
        EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 8, 8), 8, 4, 4), expected));
    }
}

// The keyword counts as on when the material or the global state turns it on, and the shader
// compiles one variant for each resulting set, not for each way of reaching it. Every draw fills
// the whole target, so no clear is needed between cases.
TEST_F(RenderCoreTest, KeywordVariantsCompileOnDemandAndAreCached) {
    UseClipSpace();
    RenderTexture rt(4, 4);
    auto m = UnlitMaterial(Color(0.2f, 0.6f, 1.0f, 1));
    Shader& shader = *m->GetShader();
    const Matrix4x4 full = Matrix4x4::Scale({2, 2, 2});
    struct Case {
        bool materialKeyword, globalKeyword;
        bool inverted;
        int variants;  // compiled so far
    };
    // The order matters, since the count accumulates. Plain compiles the first variant and the
    // material keyword the second; going back to plain, using the global keyword alone, and using
    // both all find a variant that is already there, so the count stays at 2. It starts at exactly
    // 1, so nothing may draw with this shader before the loop.
    const Case cases[] = {{false, false, false, 1},
                          {true, false, true, 2},
                          {false, false, false, 2},
                          {false, true, true, 2},
                          {true, true, true, 2}};
    for (const Case& c : cases) {
        m->SetKeyword("USE_INVERT", c.materialKeyword);
        c.globalKeyword ? Shader::EnableKeyword("USE_INVERT") : Shader::DisableKeyword("USE_INVERT");
        DrawQuad(rt, *m, full);
        // Inverting (0.2, 0.6, 1.0) gives (0.8, 0.4, 0). No channel is 0.5, so the two pictures
        // differ in all three.
        Rgba want =
            c.inverted ? Rgba{Byte(0.8f), Byte(0.4f), 0, 255} : Rgba{Byte(0.2f), Byte(0.6f), 255, 255};
        EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 4, 4), 4, 1, 1), want))
            << "material " << c.materialKeyword << " global " << c.globalKeyword;
        EXPECT_EQ(shader.CompiledVariantCount(), c.variants);
    }
}

TEST_F(RenderCoreTest, MaterialValueBeatsShaderDefaultWhichBeatsGlobal) {
    UseClipSpace();
    RenderTexture rt(4, 4);
    auto m = std::make_shared<Material>(RenderAssets::LoadShader("shaders/Unlit.shader"));
    const Matrix4x4 full = Matrix4x4::Scale({2, 2, 2});
    // Red, white and blue stand for the global, the shader's default and the material's own value,
    // so the colour read back names the one that won. The global stays set through both draws and
    // must lose each time.
    Shader::SetGlobalColor("_Color", Color(1, 0, 0, 1));
    DrawQuad(rt, *m, full);  // the shader declares _Color white
    EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 4, 4), 4, 1, 1), {255, 255, 255, 255}));
    m->SetColor("_Color", Color(0, 0, 1, 1));
    DrawQuad(rt, *m, full);
    EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 4, 4), 4, 1, 1), {0, 0, 255, 255}));
}

TEST_F(RenderCoreTest, RuntimeTextureSamplesItsPixelsBottomRowFirst) {
    UseClipSpace();
    Texture2D tex(2, 2);
    // Without point filtering, neighbouring texels could blend into the samples. Each texel covers
    // 8 x 8 pixels of the target, so pixel (12, 3) falls in texel (1, 0), the green one in the
    // bottom row.
    tex.SetFilterMode(TextureFilter::Point);
    tex.SetPixel(0, 0, Color::Red());
    tex.SetPixel(1, 0, Color::Green());
    tex.SetPixel(0, 1, Color::Blue());
    tex.SetPixel(1, 1, Color::White());
    tex.Apply();
    auto m = UnlitMaterial(Color::White());
    m->SetTexture("_MainTex", &tex);
    RenderTexture rt(16, 16);
    DrawQuad(rt, *m, Matrix4x4::Scale({2, 2, 2}));
    auto px = rt.ReadPixels(0, 0, 16, 16);
    EXPECT_TRUE(Near(PixelAt(px, 16, 3, 3), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 16, 12, 3), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 16, 3, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 16, 12, 12), {255, 255, 255, 255}));
}

// Only the rectangle a writer marked is sent again once the texture is on the GPU (the glyph atlas adds a
// glyph at a time); a whole Apply sends every pixel.
TEST_F(RenderCoreTest, AMarkedRectangleIsSentAloneOnceTheTextureIsOnTheGpu) {
    UseClipSpace();
    Texture2D tex(4, 4, Color32(255, 0, 0, 255));
    tex.SetFilterMode(TextureFilter::Point);
    auto m = UnlitMaterial(Color::White());
    m->SetTexture("_MainTex", &tex);
    RenderTexture rt(16, 16);
    // Each texel covers 4 x 4 pixels and is sampled near its middle: texel (2, 1) is read at pixel
    // (10, 6). This reads the target and not the texture, so it shows a change only after another
    // DrawQuad.
    auto texel = [&](int x, int y) { return PixelAt(rt.ReadPixels(0, 0, 16, 16), 16, x * 4 + 2, y * 4 + 2); };
    DrawQuad(rt, *m, Matrix4x4::Scale({2, 2, 2}));  // on the GPU now
    // The rectangle is x 1..2 in row 1, but the span covers the whole texture and is indexed from
    // the texture's own origin, as the writes below do. The call itself marks the rectangle; no
    // Apply is needed before the next draw sends it.
    std::span<Color32> pixels = tex.PixelsForWriting(1, 1, 2, 1);
    pixels[1 * 4 + 1] = Color32(0, 255, 0, 255);      // inside the rectangle
    pixels[1 * 4 + 2] = Color32(0, 0, 255, 255);      // inside it too
    pixels[3 * 4 + 3] = Color32(255, 255, 255, 255);  // outside it: not sent yet
    DrawQuad(rt, *m, Matrix4x4::Scale({2, 2, 2}));
    EXPECT_TRUE(Near(texel(1, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(texel(2, 1), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(texel(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(texel(3, 3), {255, 0, 0, 255})) << "only the marked rectangle was sent";
    // The white written at (3, 3) has been in the pixels in memory all along. Apply marks the
    // whole texture, so the next draw brings it across.
    tex.Apply();
    DrawQuad(rt, *m, Matrix4x4::Scale({2, 2, 2}));
    EXPECT_TRUE(Near(texel(3, 3), {255, 255, 255, 255}));
}

// The material outlives the texture it was given, so its reference has to notice that the texture
// is gone. The draw then falls back to the shader's white default. The texture is black so that
// sampling its old contents would show.
TEST_F(RenderCoreTest, DestroyedTextureSamplesAsTheDefault) {
    UseClipSpace();
    auto m = UnlitMaterial(Color::White());
    {
        Texture2D black(1, 1, Color32(0, 0, 0, 255));
        m->SetTexture("_MainTex", &black);
    }
    RenderTexture rt(4, 4);
    DrawQuad(rt, *m, Matrix4x4::Scale({2, 2, 2}));
    EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 4, 4), 4, 1, 1), {255, 255, 255, 255}));
}

TEST_F(RenderCoreTest, PngRoundTripKeepsPixelsAndOrientation) {
    Texture2D tex(3, 2);
    // The two marked pixels sit at opposite corners of a picture that is not square, so a flip in
    // either direction or swapped sides would move them. One has partial alpha, which must also
    // come back. PNG is lossless, so the comparison at the end is exact.
    tex.SetPixel(0, 0, Color(1, 0, 0, 1));
    tex.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    test::TempDirectory dir;
    std::string path = (dir / "roundtrip.png").string();
    ASSERT_TRUE(tex.EncodeToPNG(path));
    auto loaded = Texture2D::LoadPNG(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Width(), 3);
    ASSERT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->GetPixels32(), tex.GetPixels32());
}

TEST_F(RenderCoreTest, BlitChainThroughTemporaryTargets) {
    // source (red-ish) -> half size (tint) -> quarter size (invert) -> destination, then release.
    Texture2D source(4, 4, Color32(200, 100, 50, 255));
    RenderTexture sourceRt(32, 32);
    // Gives the chain a render target to start from; the plain copy stretches the flat 4 x 4
    // colour over 32 x 32, so scaling does not change any value later on.
    Graphics::Blit(&source, &sourceRt);
    RenderTexture dest(32, 32);
    auto tint = std::make_shared<Material>(test::TintShader());
    tint->SetColor("_Tint", Color(0.5f, 1, 1, 1));
    const int half = Shader::PropertyToID("_Half"), quarter = Shader::PropertyToID("_Quarter");
    // The calls on the buffer only record; nothing runs until ExecuteCommandBuffer. The targets
    // and the tint material are passed as pointers, so they must still exist at that point.
    CommandBuffer cmd("chain");
    cmd.GetTemporaryRT(half, 16, 16, 0, TextureFilter::Bilinear);
    cmd.GetTemporaryRT(quarter, 8, 8, 0, TextureFilter::Bilinear);
    cmd.Blit(&sourceRt, half, tint.get(), 0);
    cmd.Blit(half, quarter, tint.get(), 1);
    cmd.Blit(quarter, &dest);
    // The global is set while the target is held and is read after its release. Release gives the
    // target back to the pool without destroying it, so the global still finds a texture 8 pixels
    // wide.
    cmd.SetGlobalTexture(Shader::PropertyToID("_ChainResult"), quarter);
    cmd.ReleaseTemporaryRT(half);
    cmd.ReleaseTemporaryRT(quarter);
    // Releasing an id that was never allocated must do nothing: the rest of the buffer still runs
    // and the in-use count still ends at 0.
    cmd.ReleaseTemporaryRT(Shader::PropertyToID("_NeverAllocated"));
    Graphics::ExecuteCommandBuffer(cmd);
    // Red is halved and then inverted: 200 becomes 100, then 155. Green and blue are only
    // inverted: 100 becomes 155 and 50 becomes 205. Tinting after inverting would give a different
    // red, 55 / 2, so the order of the passes is checked too.
    Rgba want{255 - Byte(200 / 255.0f * 0.5f), 255 - 100, 255 - 50, 255};
    EXPECT_TRUE(Near(PixelAt(dest.ReadPixels(0, 0, 32, 32), 32, 16, 16), want));
    EXPECT_EQ(RenderTexturePool::InUseCount(), 0);
    const ShaderValue* global = ShaderGlobals::Find(Shader::PropertyToID("_ChainResult"));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->texture.Get()->Width(), 8);
}

// OpenGL leaves the result undefined when a draw samples the texture it is writing to, so a blit
// with the same source and destination has to read from a separate copy. 0.2 is 51 in bytes, and
// one inversion gives 204.
TEST_F(RenderCoreTest, BlitOntoItselfWithAMaterialReadsTheOldPicture) {
    RenderTexture rt(8, 8);
    Graphics::Server().BindRenderTarget(rt.GpuTarget(), 8, 8);
    Graphics::Server().Clear(true, false, Color(0.2f, 0.2f, 0.2f, 1));
    auto tint = std::make_shared<Material>(test::TintShader());
    CommandBuffer cmd;
    cmd.Blit(&rt, &rt, tint.get(), 1);  // invert
    cmd.Blit(&rt, &rt);                 // a plain self-copy changes nothing
    Graphics::ExecuteCommandBuffer(cmd);
    EXPECT_TRUE(Near(PixelAt(rt.ReadPixels(0, 0, 8, 8), 8, 4, 4), {255 - 51, 255 - 51, 255 - 51, 255}));
}

TEST_F(RenderCoreTest, TemporaryTargetsAreReusedAcrossFramesAndFreedWhenIdle) {
    const int id = Shader::PropertyToID("_Temp");
    RenderTexture* first = RenderTexturePool::GetTemporary(id, {16, 16, 0, TextureFilter::Bilinear});
    RenderTexturePool::ReleaseTemporary(id);
    RenderTexture* second = RenderTexturePool::GetTemporary(id, {16, 16, 0, TextureFilter::Bilinear});
    EXPECT_EQ(first, second);
    RenderTexturePool::ReleaseTemporary(id);
    // Ten frames without a request are enough for the pool to drop an idle target. The pointers
    // taken above must not be used after this.
    for (int i = 0; i < 10; ++i) RenderTexturePool::EndFrame();
    EXPECT_EQ(RenderTexturePool::FreeCount(), 0);
}

}  // namespace

namespace {

class QuadBatchTest : public test::GlTest {};

TEST_F(QuadBatchTest, QuadsLandOnTheirPixelsAndShareDrawsByTexture) {
    RenderTexture rt(40, 20);
    Graphics::Server().BindRenderTarget(rt.GpuTarget(), 40, 20);
    Graphics::Server().Clear(true, true, Color::Black());
    Texture2D red(1, 1, Color32(255, 0, 0, 255));
    QuadBatch batch;
    batch.Begin(40, 20);
    batch.Add(0, 0, 10, 10, Color::White());                // white texture: the vertex colour
    batch.Add(10, 0, 10, 10, Color(0, 1, 0, 1));            // same batch
    batch.Add(20, 10, 10, 10, Color::White(), &red);        // a new texture: a new draw
    batch.Add(30, 10, 10, 10, Color(1, 1, 1, 0.5f), &red);  // half transparent over black
    batch.End();
    // Two draws for four quads: a run of quads with the same texture is one draw, and the change
    // from white to red starts the second. Quads placed alternately with different textures would
    // not group like this while keeping their order.
    EXPECT_EQ(batch.DrawsLastBatch(), 2);
    auto px = rt.ReadPixels(0, 0, 40, 20);
    EXPECT_TRUE(Near(PixelAt(px, 40, 5, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 40, 15, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 40, 25, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 40, 35, 15), {128, 0, 0, 255}));  // alpha: 0.5 + 1 * (1 - 0.5)
    // The first quad's mirror image: had y run downwards, the quad at y 0..9 would have landed on
    // rows 10..19 and turned this pixel white.
    EXPECT_TRUE(Near(PixelAt(px, 40, 5, 15), {0, 0, 0, 255}));     // nothing drawn there
}

}  // namespace

// Uses no GL fixture: the buffer is checked through its text listing, and the contexts run it with
// an empty CommandContext. The material has no shader, as the listing shows only the pass number
// of a blit.
TEST(CommandBufferListingTest, EveryCommandReadsBackInOrderAndAContextKeepsWhatItRan) {
    Material material(nullptr);
    RenderTexture texture(8, 8);
    const int temp = ShaderProperty::ToId("_ListingTemp");
    CommandBuffer cmd("listing");
    cmd.GetTemporaryRT(temp, 31, 17, 0, TextureFilter::Bilinear);
    // The descriptor says Bilinear and the separate argument Point; the listing must show Point,
    // so the argument wins over the descriptor.
    cmd.GetTemporaryRT(temp, RenderTextureDescriptor{5, 6, 24, TextureFilter::Bilinear},
                       TextureFilter::Point);
    cmd.SetRenderTarget(temp);
    cmd.ClearRenderTarget(true, true, Color::Black());
    cmd.Blit(RenderTargetIdentifier::CameraTarget(), temp);
    cmd.Blit(temp, &texture, &material, 2);
    cmd.SetGlobalTexture(temp, temp);
    cmd.SetGlobalFloat(temp, 0.25f);
    cmd.SetGlobalColor(temp, {1, 0.5f, 0, 1});
    cmd.EnableShaderKeyword("A_KEY");
    cmd.DisableShaderKeyword("A_KEY");
    cmd.ReleaseTemporaryRT(temp);
    // Ids are listed by their property names, while a texture passed by pointer is listed just as
    // "texture". Floats and colours share the word SetGlobal and differ in how many numbers
    // follow.
    const std::vector<std::string> expected{"GetTemporaryRT _ListingTemp 31x17 depth 0 Bilinear",
                                            "GetTemporaryRT _ListingTemp 5x6 depth 24 Point",
                                            "SetRenderTarget _ListingTemp",
                                            "ClearRenderTarget depth color",
                                            "Blit CameraTarget -> _ListingTemp",
                                            "Blit _ListingTemp -> texture pass 2",
                                            "SetGlobalTexture _ListingTemp _ListingTemp",
                                            "SetGlobal _ListingTemp 0.25",
                                            "SetGlobal _ListingTemp 1 0.5 0 1",
                                            "EnableShaderKeyword A_KEY",
                                            "DisableShaderKeyword A_KEY",
                                            "ReleaseTemporaryRT _ListingTemp"};
    EXPECT_EQ(cmd.Listing(), expected);

    ScriptableRenderContext quiet(CommandContext{});
    quiet.ExecuteCommandBuffer(cmd);
    EXPECT_TRUE(quiet.ExecutedListing().empty()) << "nothing is kept unless asked";
    ScriptableRenderContext context(CommandContext{});
    // Must come before the buffer is run, since the listing is gathered during execution. The
    // context keeps its own copy of the lines, so clearing the buffer afterwards does not empty
    // it.
    context.KeepListing();
    context.ExecuteCommandBuffer(cmd);
    cmd.Clear();
    EXPECT_EQ(context.ExecutedListing(), expected) << "kept after the buffer is emptied";
}

TEST_F(RenderCoreTest, DepthTestingResumesAfterAPassThatIgnoresDepth) {
    // A full-screen pass that neither tests nor writes depth runs with the depth test off; the next
    // depth-tested draw (also after a depth clear) must be tested again.
    UseClipSpace();
    RenderTexture rt(8, 8, 24);
    auto near = UnlitMaterial(Color::Red());
    auto far = UnlitMaterial(Color::Green());
    for (bool clearBetween : {false, true}) {
        SCOPED_TRACE(clearBetween);
        Graphics::Server().BindRenderTarget(rt.GpuTarget(), 8, 8);
        Graphics::Server().Clear(true, true, Color::Black());
        // The near quad covers the left half at depth 0.25 (clip z -0.5).
        DrawQuad(rt, *near, Matrix4x4::TRS({-0.5f, 0, -0.5f}, Quaternion::Identity(), {1, 2, 1}));
        // The overlay draws this copy back over the target, so the picture stays the same while
        // the depth test is switched off for the pass. A copy is needed because the target cannot
        // be sampled while it is drawn to.
        RenderTexture copy(8, 8);
        Blitter::Copy(rt, &copy, 8, 8);
        Material overlay(RenderAssets::LoadShader("shaders/Blit.shader"));  // zTest Always, no depth write
        Blitter::Draw(copy, &rt, overlay, 0, 8, 8);
        if (clearBetween) Graphics::Server().Clear(false, false, Color::Black());
        // The far quad (depth 0.75) everywhere: hidden where the near one wrote depth.
        DrawQuad(rt, *far, Matrix4x4::TRS({0, 0, 0.5f}, Quaternion::Identity(), {2, 2, 1}));
        auto px = rt.ReadPixels(0, 0, 8, 8);
        // The near quad spans pixels 0..3. Here the far quad's 0.75 fails against the stored 0.25;
        // at pixel 6 it passes against the cleared depth of 1. If the test had stayed off after
        // the overlay, both pixels would be green.
        EXPECT_TRUE(Near(PixelAt(px, 8, 1, 4), {255, 0, 0, 255})) << "behind the near quad";
        EXPECT_TRUE(Near(PixelAt(px, 8, 6, 4), {0, 255, 0, 255})) << "in front of the cleared depth";
    }
}

namespace {

/// A layer of one colour blended over a pixel, as the UI blends it.
Color Over(const Color& pixel, const Color& layer) {
    // The layer's alpha also builds up coverage: a layer of 0.65 over a pixel of alpha 0.5 leaves
    // 0.65 + 0.5 * 0.35 = 0.825.
    const float a = layer.a;
    return Color(pixel.r * (1 - a) + layer.r * a, pixel.g * (1 - a) + layer.g * a,
                 pixel.b * (1 - a) + layer.b * a, a + pixel.a * (1 - a));
}

TEST(ScreenTint, LayersFoldedIntoOneLeaveEveryPixelAsBlendingThemInTurnWould) {
    const Color pixels[] = {Color(0.1f, 0.2f, 0.3f, 1), Color(1, 1, 1, 0.5f), Color(0, 0, 0, 0)};
    // For the second stack the folded alpha has to be 1 - 0.35 * 0.6 = 0.79, and its red (0.17 *
    // 0.65 * 0.6 + 1 * 0.4) / 0.79, about 0.59. A pixel with red 0.1 then ends at 0.4873 either
    // way.
    const std::vector<std::vector<Color>> stacks = {
        {Color(0.17f, 0.1f, 0.3f, 0.65f)},                                // a dim
        {Color(0.17f, 0.1f, 0.3f, 0.65f), Color(1, 0.8f, 0.2f, 0.4f)},    // a cover fading in over it
        {Color(1, 0, 0, 0.3f), Color(0, 1, 0, 0), Color(0, 0, 1, 0.9f)},  // one at strength 0 among them
    };
    for (const auto& stack : stacks) {
        ScreenTint tint;
        // Layers go in from the bottom up, in the order the loop below blends them. Blending is
        // not commutative, so swapping two would give another colour.
        for (const Color& layer : stack) tint = tint.Then(layer);
        for (const Color& pixel : pixels) {
            Color expected = pixel;
            for (const Color& layer : stack) expected = Over(expected, layer);
            const Color got = Over(pixel, tint.color);  // the one folded layer in their place
            EXPECT_NEAR(got.r, expected.r, 1e-5f);
            EXPECT_NEAR(got.g, expected.g, 1e-5f);
            EXPECT_NEAR(got.b, expected.b, 1e-5f);
            EXPECT_NEAR(got.a, expected.a, 1e-5f);
        }
    }
    // Any and Covers depend on strength, not on colour: red at alpha 0 adds nothing. Below, an
    // opaque layer over a half one leaves 1 - 0.5 * 0 = 1, so nothing underneath can show.
    EXPECT_FALSE(ScreenTint{}.Then(Color(1, 0, 0, 0)).Any());
    EXPECT_TRUE(ScreenTint{}.Then(Color(1, 0, 0, 0.5f)).Then(Color(0, 0, 1, 1)).Covers());
}

}  // namespace
