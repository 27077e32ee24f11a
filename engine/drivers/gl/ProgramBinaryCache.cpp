// Keeps linked GL programs as files: a short header of magic bytes and the driver's format number,
// then the driver's own bytes. Initialise fills in the driver's identity and format count, so it
// must run with a current context before Key or Enabled give useful answers. A caller makes a Key
// and tries Load; when that fails it calls PrepareLink, links from source and calls Save with the
// same key.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/drivers/gl/ProgramBinaryCache.h"

#include <GL/glcorearb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/CacheFile.h"
#include "engine/core/Fnv1a.h"

namespace engine {

namespace {
// Browsers' WebGL has no program binaries; everywhere else they are core (GL 4.1, ES 3.0) or an extension.
#ifdef __EMSCRIPTEN__
constexpr bool kBinaries = false;
#else
// When this is false, formats_ stays 0 and Enabled turns every load and save into a no-op.
constexpr bool kBinaries = true;
#endif

constexpr char kMagic[8] = {'S', 'P', 'L', 'A', 'T', 'P', 'R', 'G'};

// glGetString may return null, which std::string must not be built from.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}
}  // namespace

void ProgramBinaryCache::Initialise() {
    formats_ = 0;
    if constexpr (kBinaries) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats_);
    // A context that does not know the query raises an error and leaves the count at 0. Draining
    // it here keeps it out of later glGetError checks.
    while (glGetError() != GL_NO_ERROR) {
    }
    driver_ = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION) + "\n" +
              GlString(GL_SHADING_LANGUAGE_VERSION);
}

std::string ProgramBinaryCache::Key(const std::string& vertexSource,
                                    const std::string& fragmentSource) const {
    const uint64_t h = Fnv1a().AddField(driver_).AddField(vertexSource).AddField(fragmentSource).Value();
    // Sixteen hex digits for 64 bits, plus the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

bool ProgramBinaryCache::Load(unsigned program, const std::string& key) const {
    if (!Enabled()) return false;
    std::ifstream in(FileOf(key), std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 8 magic bytes and 4 for the format make 12; a file of 12 bytes or fewer holds no program and
    // is refused.
    const size_t header = sizeof kMagic + sizeof(uint32_t);
    GLint linked = GL_FALSE;
    if (bytes.size() > header && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0) {
        uint32_t format = 0;
        std::memcpy(&format, bytes.data() + sizeof kMagic, sizeof format);
        glProgramBinary(program, format, bytes.data() + header, static_cast<GLsizei>(bytes.size() - header));
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    if (linked) return true;
    std::error_code ignored;
    std::filesystem::remove(FileOf(key), ignored);  // refused: compiled again and saved anew
    return false;
}

// The hint takes effect at the next link, so setting it on a program already linked changes
// nothing for Save.
void ProgramBinaryCache::PrepareLink(unsigned program) const {
    if (Enabled()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaryCache::Save(unsigned program, const std::string& key) const {
    if (!Enabled()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    const auto format32 = static_cast<uint32_t>(format);
    std::string bytes(kMagic, sizeof kMagic);
    bytes.append(reinterpret_cast<const char*>(&format32), sizeof format32);
    // Only the bytes the driver wrote are kept, since `written` may be less than the length it
    // announced.
    bytes.append(binary.data(), static_cast<size_t>(written));
    CacheFile::Write(FileOf(key), bytes);  // a program that could not be saved is compiled again next run
}

}  // namespace engine
