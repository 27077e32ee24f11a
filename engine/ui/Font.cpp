#include "engine/ui/Font.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/TextEngine.h"

namespace engine {

namespace {
uint32_t Tag(const std::string& code) {
    uint32_t t = 0;
    for (int i = 0; i < 4; ++i)
        t = (t << 8) | static_cast<uint8_t>(i < static_cast<int>(code.size()) ? code[i] : ' ');
    return t;
}
// The system's font folders are the one place outside the content folder a font may name by an
// absolute path; any other path follows the content folder's rule.
std::string FaceFile(const std::string& path) {
    if (!std::filesystem::path(path).is_absolute()) return RenderAssets::ResolvePath(path);
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"})
        if (ContentFolder::Contains(folder, path)) return path;
    Log::Error("[Font] the face \"" + path + "\" lies outside the content and system font folders; refused");
    return {};
}
// Every face is opened when the font is loaded, so a broken one is refused with the library's reason
// (logged by the text server) instead of failing at the first layout. A system face that is not
// installed only warns: the chain falls back to its other faces, and machines differ in their fonts.
bool FacesLoad(const std::vector<FontFace>& faces, const std::string& file) {
    TextServer* server = TextEngine::Server();
    if (!server) return true;  // nothing can open them here; the game's start-up installs a server
    for (const FontFace& f : faces) {
        const bool system = std::filesystem::path(f.path).is_absolute();
        std::error_code ec;
        if (system && !std::filesystem::exists(f.path, ec)) {
            Log::Warning("[Font] '" + file + "': the system face \"" + f.path + "\" is not installed");
            continue;
        }
        std::string face = FaceFile(f.path);
        if (face.empty() || server->LoadFace(face, f.index) < 0) {
            Log::Error("[Font] '" + file + "': the face \"" + f.path + "\" (index " +
                       std::to_string(f.index) + ") cannot be loaded; refused");
            return false;
        }
    }
    return true;
}

// Characters that steer layout and draw nothing: no face is expected to have them.
bool IsFormatCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::string file = RenderAssets::ResolvePath(path);
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.contains("faces") || !doc["faces"].is_array()) {
        Log::Error("[Font] cannot read font description '" + file + "'");
        return nullptr;
    }
    std::vector<FontFace> faces;
    for (const auto& f : doc["faces"]) {
        FontFace face;
        face.path = f.value("path", "");
        face.index = f.value("index", 0);
        if (f.contains("scripts") && f["scripts"].is_array())
            for (const auto& s : f["scripts"])
                if (s.is_string()) face.scripts.push_back(s.get<std::string>());
        if (face.path.empty())
            Log::Warning("[Font] '" + file + "' has a face without a path");
        else
            faces.push_back(std::move(face));
    }
    if (!FacesLoad(faces, file)) return nullptr;
    auto font = std::make_shared<Font>();
    font->SetContentPath(path);
    font->SetFaces(std::move(faces));
    return font;
}

Font* Font::Default() {
    struct DefaultFont {
        std::shared_ptr<Font> font = Load("ui/fonts/Default.font.json");
    };
    return EngineContext::Current().Get<DefaultFont>().font.get();
}

void Font::SetFaces(std::vector<FontFace> f) {
    faces = std::move(f);
    resolvedGeneration_ = 0;
}

void Font::Resolve() const {
    if (resolvedGeneration_ == TextEngine::Generation()) return;
    resolvedGeneration_ = TextEngine::Generation();
    resolved_.clear();
    uncovered_.clear();  // another server's faces may have them
    TextServer* server = TextEngine::Server();
    if (!server) return;
    for (const FontFace& f : faces) {
        std::string file = FaceFile(f.path);
        if (file.empty()) continue;
        Resolved r;
        r.id = server->LoadFace(file, f.index);
        if (r.id < 0) continue;
        for (const std::string& s : f.scripts) r.scripts.push_back(Tag(s));
        resolved_.push_back(std::move(r));
    }
}

int Font::PrimaryFace() const {
    Resolve();
    return resolved_.empty() ? -1 : resolved_.front().id;
}

bool Font::Covers(int face, char32_t character) const {
    TextServer* server = TextEngine::Server();
    return server && server->HasGlyph(face, character);
}

int Font::FaceFor(char32_t character, uint32_t script) const {
    Resolve();
    if (resolved_.empty()) return -1;
    for (const Resolved& r : resolved_)
        for (uint32_t s : r.scripts)
            if (s == script && Covers(r.id, character)) return r.id;
    for (const Resolved& r : resolved_)
        if (Covers(r.id, character)) return r.id;
    NoteUncovered(character);
    return resolved_.front().id;
}

void Font::NoteUncovered(char32_t character) const {
    if (IsFormatCharacter(character) || !uncovered_.insert(character).second) return;
    TextEngine::NoteUncoveredCharacter();
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    Log::Warning("[Font] '" + ContentPath() + "': no face has " + code + "; it shows as a missing-glyph box");
}

}  // namespace engine
