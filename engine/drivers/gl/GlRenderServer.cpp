// Draws through OpenGL, either 3.3 core or ES 3.0, and keeps GPU objects behind handles. Textures,
// targets and meshes take their handles from one shared counter and are looked up in maps, while a
// program's handle is its GL name. A frame binds a target, clears it and issues draws; Draw sends
// pipeline state only where it differs from the cached copy, so code that changes the GL program,
// depth mask or other cached state elsewhere must update that copy too. A GL context has to be
// current from construction to destruction. The macro must precede the GL header, which declares
// its functions only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/drivers/gl/GlRenderServer.h"

#include <GL/glcorearb.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

namespace {

GLint GlFilter(TextureFilter f) {
    return f == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
}
GLint GlWrap(TextureWrap w) {
    return w == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

// GL_BOOL shares Int because glUniform1i also sets bool uniforms. A type not listed becomes
// Unknown, which ApplyUniform skips.
UniformType FromGl(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return UniformType::Float;
        case GL_INT:
        case GL_BOOL:
            return UniformType::Int;
        case GL_FLOAT_VEC2:
            return UniformType::Vec2;
        case GL_FLOAT_VEC3:
            return UniformType::Vec3;
        case GL_FLOAT_VEC4:
            return UniformType::Vec4;
        case GL_FLOAT_MAT4:
            return UniformType::Mat4;
        case GL_SAMPLER_2D:
            return UniformType::Sampler2D;
        case GL_SAMPLER_3D:
            return UniformType::Sampler3D;
        default:
            return UniformType::Unknown;
    }
}

// The reported length counts the closing zero byte, and is 0 when the shader has no log, which
// gives an empty string.
std::string ShaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::string log(len > 0 ? len : 0, '\0');
    if (len > 0) glGetShaderInfoLog(shader, len, nullptr, log.data());
    return log;
}

// Returns 0 on failure, with the shader already deleted and its log appended under the stage's
// name. Appending lets Link gather the errors of both stages in one string.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Acts on the texture bound to the active unit, so callers bind first. Only level 0 is ever
// uploaded, and GL's default minifying filter expects mipmaps; without the plain filter set here
// the texture would be incomplete and would not sample properly.
void SetTextureParameters(GLenum kind, TextureFilter filter, TextureWrap wrap) {
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, GlFilter(filter));
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GlFilter(filter));
    glTexParameteri(kind, GL_TEXTURE_WRAP_S, GlWrap(wrap));
    glTexParameteri(kind, GL_TEXTURE_WRAP_T, GlWrap(wrap));
    if (kind == GL_TEXTURE_3D) glTexParameteri(kind, GL_TEXTURE_WRAP_R, GlWrap(wrap));
}

}  // namespace

// ApplyState sends only differences from `state_`, so the state set here has to agree with the
// values `state_` and `depthTestOff_` start with. A mismatch would last until a draw asked for
// something else. Clockwise triangles count as front faces, the reverse of GL's default.
GlRenderServer::GlRenderServer(bool gles) : gles_(gles) {
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Rows of pixels are packed without padding in both directions, for uploads and for
    // ReadPixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    binaries_.Initialise();
}

GlRenderServer::~GlRenderServer() {
    // Only the framebuffers go here: a target's colour and depth textures are entries of
    // `textures_`, so the next loop deletes them once.
    for (auto& [h, t] : targets_) glDeleteFramebuffers(1, &t.fbo);
    for (auto& [h, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [h, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
}

// GLSL wants the version line first, and ES gives neither floats in fragment shaders nor sampler3D
// a default precision. CreateProgram compiles its sources as given, so this text must already be
// at their head.
std::string GlRenderServer::Preamble(bool gles) {
    if (gles)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump "
               "sampler3D;\n";
    return "#version 330 core\n";
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string GlRenderServer::DeviceName() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// A depth above 1 makes a 3D texture, so 16 x 16 x 16 is 3D and 16 x 16 x 1 is 2D. The choice is
// fixed here, since a GL texture name keeps the kind it is first bound as. The entry is stored
// before the upload because UpdateTexture finds the texture by its handle.
GpuHandle GlRenderServer::CreateTexture(const TextureDesc& desc, const uint8_t* rgba) {
    Texture t;
    t.is3D = desc.depth > 1;
    glGenTextures(1, &t.id);
    GpuHandle h = ++next_;
    textures_[h] = t;
    UpdateTexture(h, desc, rgba);
    return h;
}

// Allocates the storage anew, so size, filter and wrap may all change under the same handle. Null
// pixels give storage with undefined contents, which is how CreateRenderTarget gets its colour
// texture.
void GlRenderServer::UpdateTexture(GpuHandle texture, const TextureDesc& desc, const uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    GLenum kind = it->second.is3D ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(kind, it->second.id);
    if (it->second.is3D)
        glTexImage3D(kind, 0, GL_RGBA8, desc.width, desc.height, desc.depth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba);
    else
        glTexImage2D(kind, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetTextureParameters(kind, desc.filter, desc.wrap);
}

// `rgba` points at the first pixel of the whole image, not of the region, and `rowPixels` is that
// image's width. With x = 2, y = 3 and rows of 100 pixels, reading starts (3 * 100 + 2) * 4 = 1208
// bytes in.
void GlRenderServer::UpdateTextureRegion(GpuHandle texture, int x, int y, int width, int height,
                                         int rowPixels, const uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.is3D || width <= 0 || height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
        rgba + (static_cast<size_t>(y) * static_cast<size_t>(rowPixels) + static_cast<size_t>(x)) * 4);
    // The row length is global GL state. Left set, it would make the next full upload in
    // UpdateTexture step through its rows by the wrong width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlRenderServer::SetTextureSampling(GpuHandle texture, TextureFilter filter, TextureWrap wrap) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    GLenum kind = it->second.is3D ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(kind, it->second.id);
    SetTextureParameters(kind, filter, wrap);
}

void GlRenderServer::DestroyTexture(GpuHandle texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

// Both attachments get texture handles of their own, so passes can sample them like other
// textures. Either out pointer may be null. The new framebuffer stays bound on return, so the
// caller binds the target it wants next.
GpuHandle GlRenderServer::CreateRenderTarget(int width, int height, bool depth, TextureFilter filter,
                                             GpuHandle* colorTexture, GpuHandle* depthTexture) {
    Target t;
    TextureDesc desc{width, height, 1, filter, TextureWrap::Clamp};
    t.color = CreateTexture(desc, nullptr);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[t.color].id, 0);
    if (depth) {
        Texture d;
        glGenTextures(1, &d.id);
        // CreateTexture left unit 0 active, so the depth texture is bound there and the parameter
        // calls below reach it.
        glBindTexture(GL_TEXTURE_2D, d.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Depth is sampled without blending neighbouring texels; ES 3.0 does not allow linear
        // filtering of a plain depth texture.
        SetTextureParameters(GL_TEXTURE_2D, TextureFilter::Point, TextureWrap::Clamp);
        t.depth = ++next_;
        textures_[t.depth] = d;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.id, 0);
    }
    GpuHandle h = ++next_;
    targets_[h] = t;
    if (colorTexture) *colorTexture = t.color;
    if (depthTexture) *depthTexture = t.depth;
    return h;
}

// The colour and depth handles given out by CreateRenderTarget die with the target. Later lookups
// of them find nothing.
void GlRenderServer::DestroyRenderTarget(GpuHandle target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    DestroyTexture(it->second.color);
    DestroyTexture(it->second.depth);
    targets_.erase(it);
}

// A handle that is not in the map gives 0, GL's default framebuffer, so such a handle means the
// window wherever a target is bound, blitted or read.
unsigned GlRenderServer::FboOf(GpuHandle target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.fbo;
}

void GlRenderServer::BindRenderTarget(GpuHandle target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, FboOf(target));
    glViewport(0, 0, width, height);
    ++stats_.targetBinds;
}

// The scissor rectangle also limits Clear and the destination of both blits, so switch it off
// before a pass that has to reach the whole target. GL measures y from the bottom edge.
void GlRenderServer::SetScissor(bool on, int x, int y, int width, int height) {
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void GlRenderServer::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear leaves depth untouched while the depth mask is off, as it may be after a
        // transparent draw. Recording the change in `state_` makes the next draw without depth
        // writes turn the mask off again.
        glDepthMask(GL_TRUE);
        state_.zWrite = true;
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
    ++stats_.clears;
}

void GlRenderServer::BlitTarget(GpuHandle source, int sw, int sh, GpuHandle dest, int dw, int dh,
                                bool bilinear) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FboOf(source));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FboOf(dest));
    // A copy of the same size reads texel for texel either way; nearest is the cheap path for it.
    const bool filter = bilinear && (sw != dw || sh != dh);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, filter ? GL_LINEAR : GL_NEAREST);
    // The blit split the read and draw bindings. Both return to `dest`, with a viewport to match,
    // so drawing can go on there without BindRenderTarget.
    glBindFramebuffer(GL_FRAMEBUFFER, FboOf(dest));
    glViewport(0, 0, dw, dh);
    ++stats_.blits;
}

// GL accepts only nearest filtering for depth, and the two depth formats must match. Unlike
// BlitTarget, this leaves the viewport as it was.
void GlRenderServer::BlitDepth(GpuHandle source, GpuHandle dest, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FboOf(source));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FboOf(dest));
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, FboOf(dest));
    ++stats_.blits;
}

// Only the read binding moves, so draws still go to the target bound before. `out` needs width *
// height * 4 bytes, 512 for a 16 x 8 block, and rows arrive bottom first.
void GlRenderServer::ReadPixels(GpuHandle target, int x, int y, int width, int height, uint8_t* out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FboOf(target));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

GpuHandle GlRenderServer::CreateMesh() {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    // The vertex array has to be bound first: it records the index buffer binding, and each
    // attribute pointer captures the vertex buffer bound at that moment. Draw then needs to bind
    // only the vertex array.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    const GLsizei stride = sizeof(GpuVertex);
    // Slots 0 to 3 are position, normal, UV and colour, and must agree with the names Link binds
    // to them.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glBindVertexArray(0);
    GpuHandle h = ++next_;
    meshes_[h] = m;
    return h;
}

void GlRenderServer::UpdateMesh(GpuHandle mesh, const GpuVertex* vertices, int vertexCount,
                                const uint32_t* indices, int indexCount, bool dynamic) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Binding the vertex array also brings back its index buffer, so the second upload needs no
    // bind of its own. Both uploads replace the old storage, so the counts may grow or shrink.
    glBindVertexArray(it->second.vao);
    glBindBuffer(GL_ARRAY_BUFFER, it->second.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * sizeof(GpuVertex), vertices, usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * sizeof(uint32_t), indices,
                 usage);
    glBindVertexArray(0);
}

void GlRenderServer::DestroyMesh(GpuHandle mesh) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes_.erase(it);
}

// Tries the binary cache first and compiles only on a miss; an empty key skips the cache both
// ways. On failure the GL program is deleted and the returned build carries the log without a
// program set.
ProgramBuild GlRenderServer::CreateProgram(const std::string& vertexSource,
                                           const std::string& fragmentSource) {
    ProgramBuild build;
    const std::string key = binaries_.Enabled() ? binaries_.Key(vertexSource, fragmentSource) : std::string();
    GLuint program = glCreateProgram();
    if (!key.empty() && binaries_.Load(program, key)) {
        ++made_.fromCache;
    } else if (Link(program, vertexSource, fragmentSource, build.log)) {
        ++made_.compiled;
        if (!key.empty()) binaries_.Save(program, key);
    } else {
        glDeleteProgram(program);
        return build;
    }
    // Runs for cached programs too, since loading a binary resets uniforms, and with them the
    // sampler units.
    Introspect(program, build);
    return build;
}

bool GlRenderServer::Link(unsigned program, const std::string& vertexSource,
                          const std::string& fragmentSource, std::string& log) {
    // Both stages are compiled before either result is checked, so one attempt reports the errors
    // of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect only at link time, so these calls, like PrepareLink, come
    // before glLinkProgram.
    glBindAttribLocation(program, 0, "a_Position");
    glBindAttribLocation(program, 1, "a_Normal");
    glBindAttribLocation(program, 2, "a_UV");
    glBindAttribLocation(program, 3, "a_Color");
    binaries_.PrepareLink(program);
    glLinkProgram(program);
    // The linked program keeps its own code. Detaching first lets the deletes free the shaders at
    // once instead of when the program goes.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::string text(len > 0 ? len : 0, '\0');
    if (len > 0) glGetProgramInfoLog(program, len, nullptr, text.data());
    log += "link: " + text;
    return false;
}

void GlRenderServer::Introspect(unsigned program, ProgramBuild& build) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it is made current here, and `currentProgram_`
    // follows so that Draw does not skip a switch it needs.
    glUseProgram(program);
    currentProgram_ = program;
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, sizeof(name), &len, &size, &type, name);
        UniformInfo info;
        info.name.assign(name, len);
        // GL reports an array as `name[0]`; the stored name drops the bracket, while the location
        // is asked for with the full name and is that of the first element.
        if (auto bracket = info.name.find('['); bracket != std::string::npos) info.name.resize(bracket);
        info.type = FromGl(type);
        info.location = glGetUniformLocation(program, name);
        if (info.type == UniformType::Sampler2D || info.type == UniformType::Sampler3D) {
            // Samplers are numbered from 0 in the order GL lists them: with samplers at uniforms 1
            // and 4, they get units 0 and 1. Draw must bind each texture to the unit recorded
            // here.
            info.unit = unit++;
            glUniform1i(info.location, info.unit);
        }
        build.uniforms.push_back(std::move(info));
    }
    build.program = program;
    ++stats_.programsBuilt;
}

void GlRenderServer::DestroyProgram(GpuHandle program) {
    // GL may hand the same name to a later program. A stale `currentProgram_` would then match it,
    // and Draw would skip glUseProgram.
    if (currentProgram_ == program) currentProgram_ = 0;
    glDeleteProgram(program);
}

void GlRenderServer::ApplyState(const RenderState& s) {
    if (s.blend != state_.blend) {
        if (s.blend == BlendMode::Off) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            switch (s.blend) {
                case BlendMode::Alpha:
                    // Alpha is blended with its own factors so coverage adds up: 0.5 over 0.5
                    // stores 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.25 +
                    // 0.25 = 0.5.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Additive:
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    break;
                case BlendMode::Premultiplied:
                    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Multiply:
                    glBlendFunc(GL_DST_COLOR, GL_ZERO);
                    break;
                case BlendMode::Off:
                    break;
            }
        }
    }
    if (s.cull != state_.cull) {
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (s.zTest != state_.zTest) {
        // Indexed by the enum's value, so the order here must follow that of DepthTest.
        static constexpr GLenum funcs[] = {GL_ALWAYS, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER};
        glDepthFunc(funcs[static_cast<int>(s.zTest)]);
    }
    // A pass that neither tests nor writes depth (full-screen effects, UI) runs with the depth test off,
    // so software rasterisers skip the depth buffer altogether; the result is the same.
    const bool depthOff = s.zTest == DepthTest::Always && !s.zWrite;
    // Tracked apart from `state_` because it depends on two fields at once. Always with depth
    // writes keeps the test on, since GL writes no depth while the test is disabled.
    if (depthOff != depthTestOff_) {
        depthOff ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
        depthTestOff_ = depthOff;
    }
    if (s.zWrite != state_.zWrite) glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    state_ = s;
}

// Writes to the program in use, so Draw switches programs first. Integers travel as floats, exact
// up to 2^24. Samplers fall to the default case, because Introspect has already set their units.
// Matrices are expected column by column, as GL stores them.
void GlRenderServer::ApplyUniform(const UniformValue& u) {
    const float* d = u.data;
    switch (u.type) {
        case UniformType::Float:
            glUniform1f(u.location, d[0]);
            break;
        case UniformType::Int:
            glUniform1i(u.location, static_cast<GLint>(d[0]));
            break;
        case UniformType::Vec2:
            glUniform2fv(u.location, 1, d);
            break;
        case UniformType::Vec3:
            glUniform3fv(u.location, 1, d);
            break;
        case UniformType::Vec4:
            glUniform4fv(u.location, 1, d);
            break;
        case UniformType::Mat4:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, d);
            break;
        default:
            break;
    }
}

// Draws into whichever framebuffer was bound last. An unknown mesh, a zero program or an empty
// index range is skipped without touching GL or the counters.
void GlRenderServer::Draw(const DrawCall& call) {
    auto mesh = meshes_.find(call.mesh);
    if (mesh == meshes_.end() || call.program == 0 || call.indexCount <= 0) return;
    if (currentProgram_ != call.program) {
        glUseProgram(call.program);
        currentProgram_ = call.program;
    }
    ApplyState(call.state);
    for (int i = 0; i < call.textureCount; ++i) {
        const TextureBinding& b = call.textures[i];
        auto t = textures_.find(b.texture);
        glActiveTexture(GL_TEXTURE0 + b.unit);
        // A texture that no longer exists binds 0, so the unit does not keep an earlier draw's
        // texture.
        glBindTexture(b.is3D ? GL_TEXTURE_3D : GL_TEXTURE_2D, t == textures_.end() ? 0 : t->second.id);
    }
    for (int i = 0; i < call.uniformCount; ++i) ApplyUniform(call.uniforms[i]);
    glBindVertexArray(mesh->second.vao);
    // With a buffer bound, GL takes this pointer as a byte offset: an `indexStart` of 6 becomes
    // 24. The count is in indices, so 36 adds 12 triangles to the statistics.
    glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(call.indexStart) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.trianglesDrawn += call.indexCount / 3;
}

// Blocks until the GPU has completed every command issued so far, so calling it within a frame
// costs the overlap of CPU and GPU work.
void GlRenderServer::Finish() {
    glFinish();
}

}  // namespace engine
