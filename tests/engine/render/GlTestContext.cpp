/*
 * Gives GL tests one hidden window and render server for the whole program, with helpers that
 * build full-screen shaders and compare pixels. The first call to Get opens the window; SetUp goes
 * through it for each test, stops there when no GL server came up, and otherwise installs that
 * server for the test.
 */
#include "tests/engine/render/GlTestContext.h"

#include <cstdlib>

#include "engine/render/Graphics.h"

namespace test {

GlTestContext& GlTestContext::Get() {
    static GlTestContext* c = new GlTestContext();  // lives until exit: the context outlasts static textures
    return *c;
}

GlTestContext::GlTestContext() {
    // The last argument 0 keeps a value already set in the environment, so a developer can pick
    // another driver. It has to be set before Open, as SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.visible = false;
    // The server needs the window's GL context, so it is made only after Open succeeds; otherwise
    // server_ stays null and Ok() is false.
    if (window_.Open(settings)) server_ = std::make_unique<engine::GlRenderServer>(window_.IsGles());
}

void GlTest::SetUp() {
    ASSERT_TRUE(GlTestContext::Get().Ok()) << "no GL context (SDL_VIDEODRIVER=offscreen on Mesa is expected)";
    // The first state of the test's context: made first, it goes last, so everything cached or pooled
    // during the test is freed on the GL server.
    engine::Graphics::SetServer(&GlTestContext::Get().Server());
}

std::shared_ptr<engine::Shader> FullScreenShader(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& passes) {
    using namespace engine;
    const char* vs =
        "in vec3 a_Position; in vec2 a_UV; out vec2 v_UV;\n"
        "void main() { v_UV = a_UV; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }\n";
    RenderState s;
    s.cull = CullMode::Off;
    s.zTest = DepthTest::Always;
    s.zWrite = false;
    std::vector<ShaderPassSource> sources;
    for (const auto& [passName, fragment] : passes) sources.push_back({passName, vs, fragment, s});
    return std::make_shared<Shader>(name, sources, std::vector<std::string>{});
}

std::shared_ptr<engine::Shader> TintShader() {
    const char* tint =
        "in vec2 v_UV; uniform sampler2D _MainTex; uniform vec4 _Tint; out vec4 o;\n"
        "void main() { o = texture(_MainTex, v_UV) * _Tint; }\n";
    const char* invert =
        "in vec2 v_UV; uniform sampler2D _MainTex; out vec4 o;\n"
        "void main() { vec4 c = texture(_MainTex, v_UV); o = vec4(1.0 - c.rgb, c.a); }\n";
    return FullScreenShader("Tint", {{"Tint", tint}, {"Invert", invert}});
}

::testing::AssertionResult Near(const Rgba& a, const Rgba& e, int tolerance) {
    // The first channel outside the tolerance fails the whole pixel: with tolerance 1, 128 matches
    // 127 but 129 does not.
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - e[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << ") expected ("
                   << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace test
