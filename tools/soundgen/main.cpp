// Synthesises the game's sounds into content/audio/. Run again after changing a recipe:
//   soundgen [output folder]        (default: the repository's content/audio)
// Every sound is made from a fixed seed, so the output only changes when a recipe does.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/AudioFileWriter.h"
#include "tools/soundgen/Sounds.h"

namespace {

using soundgen::Sound;

// Builds a table pairing each output file name with a deferred synthesis call, then renders and
// writes the entries one at a time, so only one recipe's sound is held in the loop at once. The
// file extension picks both the encoder and whether the tail is trimmed. A failed write is counted
// and the run carries on.
struct Recipe {
    std::string file;  // .wav or .ogg
    std::function<Sound()> make;
};

std::vector<Recipe> Recipes() {
    using namespace soundgen;
    std::vector<Recipe> r;
    for (int v = 1; v <= 3; ++v) {
        // Captures v by value because the call runs after this loop has ended; a reference would
        // dangle.
        r.push_back({"throw_whoosh_" + std::to_string(v) + ".wav", [v] { return ThrowWhoosh(v); }});
        r.push_back({"splat_" + std::to_string(v) + ".wav", [v] { return Splat(v); }});
    }
    for (int v = 1; v <= 2; ++v) {
        r.push_back({"impact_soft_" + std::to_string(v) + ".wav", [v] { return SoftImpact(v); }});
        r.push_back({"impact_squishy_" + std::to_string(v) + ".wav", [v] { return SquishyImpact(v); }});
    }
    r.push_back({"screen_clean.wav", [] { return ScreenClean(0); }});
    r.push_back({"grab.wav", [] { return Grab(0); }});
    r.push_back({"miss.wav", [] { return Miss(0); }});
    r.push_back({"ui_click.wav", [] { return UiClick(0); }});
    r.push_back({"coin.wav", [] { return Coin(0); }});
    r.push_back({"success_fanfare.wav", [] { return SuccessFanfare(0); }});
    r.push_back({"defeat.wav", [] { return Defeat(0); }});
    r.push_back({"reward.wav", [] { return Reward(0); }});
    r.push_back({"music_loop.ogg", [] { return MusicLoop(0); }});
    // 30 s long with 2 s fades: whatever plays this must overlap successive plays by the same 2 s.
    r.push_back({"ambience_loop.ogg", [] { return AmbienceLoop(0, 30.0, 2.0); }});
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : std::filesystem::path(SPLAT_CONTENT_DIR) / "audio";
    std::filesystem::create_directories(out);
    int failures = 0;
    for (const Recipe& recipe : Recipes()) {
        Sound sound = recipe.make();
        std::filesystem::path path = out / recipe.file;
        // Loops stay untrimmed, since a shorter end would break their seam. Trimming comes before
        // the write and the printout, so the length shown is the one written.
        if (path.extension() == ".wav") soundgen::TrimTail(sound, -60);
        bool ok = path.extension() == ".ogg" ? soundgen::AudioFileWriter::WriteOgg(path, sound, 0.25f)
                                             : soundgen::AudioFileWriter::WriteWav(path, sound);
        std::printf("%-28s %6.2f s %s\n", recipe.file.c_str(), sound.Seconds(), ok ? "" : "FAILED");
        failures += ok ? 0 : 1;
    }
    // One failed file is enough for exit code 1, so a calling script notices.
    return failures == 0 ? 0 : 1;
}
