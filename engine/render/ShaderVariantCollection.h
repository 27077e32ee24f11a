#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Shader;

/// The shader variants a game draws with, listed in content so that all of them are compiled while it
/// loads: a variant first compiled during play costs a long frame. The list is written by a recording
/// run (`--record-shader-variants FILE`) and kept with the render pipeline asset.
class ShaderVariantCollection {
public:
    /// One variant: the shader's content path, the pass by name and the keywords that are on.
    struct Variant {
        std::string shader;
        std::string pass;
        std::vector<std::string> keywords;
        bool operator==(const Variant&) const = default;
    };

    /// Reads a list ({"variants": [{"shader": PATH, "pass": NAME, "keywords": [...]}, ...]}). False, with an
    /// error logged, when the file cannot be read; entries that are not objects are skipped with a warning.
    static bool Load(const std::filesystem::path& file, std::vector<Variant>& out);
    /// Writes a list in that form, sorted. False when the file cannot be written.
    static bool Save(const std::filesystem::path& file, std::vector<Variant> variants);
    /// Compiles every variant of the list; one warning for each that names an unknown shader, pass or
    /// keyword. Returns how many compiled.
    static int WarmUp(const std::vector<Variant>& variants);

    /// Called by Shader for every variant it compiles: remembered for Recorded(), and named on the log
    /// when it comes after BeginPlay().
    static void NoteCompiled(const Shader& shader, int pass, uint64_t keywordMask);
    /// Every variant the application compiled since it started, of shaders loaded from content.
    static std::vector<Variant> Recorded();
    /// Loading is over; a variant compiled from now on is a hitch that the list should have prevented.
    static void BeginPlay();
    /// Variants compiled since BeginPlay().
    static int CompiledDuringPlay();
};

}  // namespace engine
