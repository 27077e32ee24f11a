#include "engine/ui/TextEngine.h"

#include <atomic>

#include "engine/core/EngineContext.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {
// Generations count across every context, so what was resolved against one application's server is
// never taken for another's.
uint32_t NextGeneration() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

struct State {
    std::unique_ptr<TextServer> server;
    std::unique_ptr<GlyphAtlas> atlas;
    uint32_t generation = NextGeneration();
    int uncovered = 0;
};
State& S() {
    return EngineContext::Current().Get<State>();
}
}  // namespace

void TextEngine::Install(std::unique_ptr<TextServer> server) {
    S().server = std::move(server);
    if (S().atlas) S().atlas->Clear();  // glyphs of the last server's faces; a new atlas starts empty
    S().generation = NextGeneration();
    S().uncovered = 0;
}

void TextEngine::Uninstall() {
    Install(nullptr);
}

TextServer* TextEngine::Server() {
    return S().server.get();
}

GlyphAtlas& TextEngine::Atlas() {
    if (!S().atlas) S().atlas = std::make_unique<GlyphAtlas>();
    return *S().atlas;
}

uint32_t TextEngine::Generation() {
    return S().generation;
}

void TextEngine::NoteUncoveredCharacter() {
    ++S().uncovered;
}

int TextEngine::UncoveredCharacters() {
    return S().uncovered;
}

}  // namespace engine
