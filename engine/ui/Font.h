#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

/// One font file of a fallback chain and the scripts it is preferred for.
struct FontFace {
    /// A font file path: absolute, or relative to the content folder.
    std::string path;
    /// Face index inside a collection (.ttc).
    int index = 0;
    /// ISO 15924 script codes ("Arab", "Hebr", "Thai", "Hani", "Hang") this face is chosen for first,
    /// even when an earlier face also has the characters.
    std::vector<std::string> scripts;

    template <class V>
    void Describe(V& v) {
        v("path", path);
        v("index", index);
        v("scripts", scripts);
    }
};

/// A chain of font faces: each character is drawn with the first face preferred for its script that has
/// it, else the first face that has it, else the first face (which shows its missing-glyph box).
class Font : public Asset {
public:
    /// Loads a font description (JSON with a "faces" array); nullptr with a logged error on failure.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// The font labels use when they name none ("ui/fonts/Default.font.json"), loaded once.
    static Font* Default();

    const std::vector<FontFace>& Faces() const { return faces; }
    void SetFaces(std::vector<FontFace> f);
    /// Server face id of the primary face (-1 when no face loads or no server is installed).
    int PrimaryFace() const;
    /// Server face id for a character of a script (ScriptOf tag). A character no face has is drawn with
    /// the first face's missing-glyph box and warned about once (a content or packaging fault).
    int FaceFor(char32_t character, uint32_t script) const;
    /// How many different characters no face of the chain has were laid out so far.
    size_t UncoveredCount() const { return uncovered_.size(); }
    /// Whether that face has the character.
    bool Covers(int face, char32_t character) const;

    template <class V>
    void Describe(V& v) {
        v("faces", faces);
        if (v.IsReading()) resolvedGeneration_ = 0;
    }

private:
    struct Resolved {
        int id = -1;
        std::vector<uint32_t> scripts;
    };
    void Resolve() const;
    void NoteUncovered(char32_t character) const;

    std::vector<FontFace> faces;
    mutable std::vector<Resolved> resolved_;
    mutable uint32_t resolvedGeneration_ = 0;
    mutable std::set<char32_t> uncovered_;
};

}  // namespace engine
