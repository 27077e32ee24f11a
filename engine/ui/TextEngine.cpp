#include "engine/ui/TextEngine.h"

#include "engine/core/EngineContext.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {
struct State {
    std::unique_ptr<TextServer> server;
    std::unique_ptr<GlyphAtlas> atlas;
    uint32_t generation = 1;
};
State& S() {
    return EngineContext::Current().Get<State>();
}
}  // namespace

void TextEngine::Install(std::unique_ptr<TextServer> server) {
    S().server = std::move(server);
    Atlas().Clear();
    ++S().generation;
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

}  // namespace engine
