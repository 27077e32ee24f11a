#pragma once
#include <cstdint>
#include <memory>

#include "engine/servers/TextServer.h"

namespace engine {

class GlyphAtlas;

/// Which text server the UI shapes and rasterises with, and the glyph atlas shared by every label.
/// The application (or a test) installs the real server; without one, text lays out as empty.
class TextEngine {
public:
    /// Makes `server` current; fonts resolve their faces again and the atlas starts empty.
    static void Install(std::unique_ptr<TextServer> server);
    /// Removes the server (text lays out as empty again).
    static void Uninstall();
    /// The installed server, or nullptr.
    static TextServer* Server();
    static GlyphAtlas& Atlas();
    /// Bumped by every Install / Uninstall (fonts compare it to know their face ids are stale).
    static uint32_t Generation();
    /// Fonts count here each character none of their faces has, once a font (see Font::FaceFor).
    static void NoteUncoveredCharacter();
    /// How many such characters were laid out since the server was installed.
    static int UncoveredCharacters();
};

}  // namespace engine
