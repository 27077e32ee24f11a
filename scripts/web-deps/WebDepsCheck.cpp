// Calls into every library built for the web page and checks a result from each, so a library that
// links but was built wrong (missing parts, a broken exception model) fails here rather than in a
// browser. Prints one line per library; exits non-zero on the first failure.
#include <AL/al.h>
#include <AL/alc.h>
#include <btBulletDynamicsCommon.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <tiny_gltf.h>
#include <vorbis/vorbisfile.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Counts failed checks. The checks after a failure still run, and main turns a count above zero
// into exit status 1.
int failures = 0;

// Pads the name to ten columns, and "ok" to the width of "FAIL", so the details line up.
void Report(const char* library, bool ok, const std::string& detail) {
    std::printf("%-10s %s %s\n", library, ok ? "ok  " : "FAIL", detail.c_str());
    if (!ok) ++failures;
}

void CheckBullet() {
    // The world keeps pointers to these four objects, so they are declared before it and destroyed
    // after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -10, 0));
    btSphereShape sphere(0.5f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1.0f, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &sphere, inertia));
    world.addRigidBody(&body);
    // Each call advances exactly one fixed step. Bullet updates velocity before position, so the
    // drop is 10/3600 x (1 + 2 + ... + 60), about 5.08, and y ends near 4.92, inside the accepted
    // range.
    for (int i = 0; i < 60; ++i) world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    const float y = body.getCenterOfMassPosition().y();
    // The body is declared after the world and so destroyed first; it has to leave the world
    // before that.
    world.removeRigidBody(&body);
    // One second of free fall from 10 m at g = 10 ends near 5 m.
    Report("bullet", y > 4.0f && y < 5.5f, "fell to y=" + std::to_string(y));
}

void CheckFreeType() {
    FT_Library library = nullptr;
    const bool init = FT_Init_FreeType(&library) == 0;
    FT_Face face = nullptr;
    const unsigned char garbage[16] = {};
    // Sixteen zero bytes are no font, so an error is the expected result and no face is left to
    // free. If initialisation failed, the && keeps the null library from being used.
    const bool rejects = init && FT_New_Memory_Face(library, garbage, sizeof garbage, 0, &face) != 0;
    FT_Int major = 0, minor = 0, patch = 0;
    if (init) FT_Library_Version(library, &major, &minor, &patch);
    if (init) FT_Done_FreeType(library);
    Report("freetype", init && rejects,
           std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) +
               ", rejects a non-font");
}

void CheckHarfBuzz() {
    hb_buffer_t* buffer = hb_buffer_create();
    // The first -1 means the text is null-terminated, the second that it is used to its end. Its
    // ten bytes form five two-byte characters.
    hb_buffer_add_utf8(buffer, "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", -1, 0, -1);  // Arabic word
    // Fills in direction and script from the text; both the direction test and hb_shape depend on
    // it.
    hb_buffer_guess_segment_properties(buffer);
    const bool rtl = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    // The empty face has no substitution rules to merge letters, so five characters must come out
    // as five glyphs. The font is released below, while the face is a shared static object that
    // needs no release.
    hb_font_t* font = hb_font_create(hb_face_get_empty());
    hb_shape(font, buffer, nullptr, 0);
    const unsigned glyphs = hb_buffer_get_length(buffer);
    hb_font_destroy(font);
    hb_buffer_destroy(buffer);
    Report("harfbuzz", rtl && glyphs == 5,
           std::string(hb_version_string()) + ", shaped " + std::to_string(glyphs) + " glyphs right to left");
}

void CheckFriBidi() {
    const FriBidiChar text[] = {'a', 'b', ' ', 0x05D0, 0x05D1};  // Latin, then Hebrew
    const FriBidiStrIndex length = 5;
    FriBidiCharType types[length];
    FriBidiLevel levels[length];
    fribidi_get_bidi_types(text, length, types);
    // Even levels run left to right and odd ones right to left. In a left-to-right paragraph the
    // Latin letters stay at 0 and the Hebrew ones go to 1.
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    // Returns the highest level plus one, so zero can only mean failure.
    const bool ok = fribidi_get_par_embedding_levels(types, length, &direction, levels) != 0;
    Report("fribidi", ok && levels[0] == 0 && levels[3] == 1 && levels[4] == 1,
           std::string("Hebrew letters at level ") + std::to_string(levels[3]));
}

void CheckVorbis() {
    OggVorbis_File file;
    const char notOgg[64] = "this is no ogg stream";
    std::FILE* stream = fmemopen(const_cast<char*>(notOgg), sizeof notOgg, "rb");
    // A stream that could not be opened gives 0, which differs from OV_ENOTVORBIS and so fails the
    // check.
    const int result = stream ? ov_open(stream, &file, nullptr, 0) : 0;
    // On success vorbisfile owns the stream and ov_clear closes it; after a failed ov_open the
    // caller still has to close it.
    if (result == 0 && stream) ov_clear(&file);
    if (result != 0 && stream) std::fclose(stream);
    Report("vorbis", result == OV_ENOTVORBIS,
           std::string(vorbis_version_string()) + ", rejects a non-ogg stream");
}

void CheckStbAndTinyGltf() {
    const unsigned char pixels[4] = {255, 0, 0, 255};
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(context);
            // Appends, because the writer may deliver the PNG in several pieces.
            out->insert(out->end(), static_cast<unsigned char*>(data),
                        static_cast<unsigned char*>(data) + size);
        },
        &png, 1, 1, 4, pixels, 4);
    int w = 0, h = 0, channels = 0;
    unsigned char* decoded =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    // PNG is lossless, so the four bytes must come back exactly.
    const bool roundTrip = decoded && w == 1 && h == 1 && std::memcmp(decoded, pixels, 4) == 0;
    // Also fine after a failed decode, as freeing a null pointer does nothing.
    stbi_image_free(decoded);
    Report("stb", roundTrip, "a 1x1 PNG written and read back");

    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    const std::string good =
        R"({"asset":{"version":"2.0"},"nodes":[{"name":"root"}],"scenes":[{"nodes":[0]}]})";
    // The base directory is empty because this scene refers to no external files.
    const bool loads = loader.LoadASCIIFromString(&model, &error, &warning, good.c_str(),
                                                  static_cast<unsigned>(good.size()), "");
    tinygltf::Model broken;
    const std::string bad = R"({"asset":{"version":)";
    // The parse error is thrown and caught inside tinygltf: this needs matching exception support.
    const bool rejects = !loader.LoadASCIIFromString(&broken, &error, &warning, bad.c_str(),
                                                     static_cast<unsigned>(bad.size()), "");
    Report("tinygltf", loads && model.nodes.size() == 1 && rejects, "loads a scene, rejects broken JSON");
}

void CheckJsonAndCli() {
    bool caught = false;
    try {
        (void)nlohmann::json::parse("{\"open\":");
    } catch (const nlohmann::json::parse_error&) {
        // Reached only if the exception is matched by its type, so this tests more than the throw.
        caught = true;
    }
    const auto value = nlohmann::json::parse(R"({"level": 3})");
    Report("json", caught && value["level"] == 3, "parses, and throws on broken input");

    CLI::App app{"check"};
    int level = 0;
    app.add_option("--level", level);
    const char* argv[] = {"check", "--level", "7"};
    // The count of 3 includes the program name, which CLI11 skips. The result goes into level
    // through the reference that add_option bound.
    app.parse(3, argv);
    Report("cli11", level == 7, "parses --level 7");
}

// Node has no audio device, so this only has to link against emscripten's OpenAL; it runs when asked.
void OpenAudioIfAsked() {
    // The variable's presence counts, not its value; without it no openal line is printed.
    if (!std::getenv("WEB_DEPS_OPEN_AUDIO")) return;
    ALCdevice* device = alcOpenDevice(nullptr);
    Report("openal", device != nullptr, "opened the default device");
    if (device) alcCloseDevice(device);
}

}  // namespace

int main() {
    CheckBullet();
    CheckFreeType();
    CheckHarfBuzz();
    CheckFriBidi();
    CheckVorbis();
    CheckStbAndTinyGltf();
    CheckJsonAndCli();
    OpenAudioIfAsked();
    return failures == 0 ? 0 : 1;
}
