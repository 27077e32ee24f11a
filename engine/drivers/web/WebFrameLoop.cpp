#include "engine/drivers/web/WebFrameLoop.h"

#include <emscripten.h>

#include "engine/platform/Application.h"

namespace engine {

namespace {

struct LoopState {
    Application* app = nullptr;
    int framesLeft = -1;  // < 0: until Quit
    bool paused = false;
};

LoopState& State() {
    static LoopState state;
    return state;
}

void Frame(void*) {
    LoopState& s = State();
    if (!s.app || s.app->QuitRequested() || s.framesLeft == 0) {
        emscripten_cancel_main_loop();
        s.app = nullptr;
        return;
    }
    s.app->RunFrame();
    if (s.framesLeft > 0) --s.framesLeft;
}

}  // namespace

void WebFrameLoop::Install() {
    Application::SetFrameLoop([](Application& app, int maxFrames) {
        State().app = &app;
        State().framesLeft = maxFrames;
        // 0 frames a second: the browser's animation frames. Never returns (simulated infinite loop).
        emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
        return 0;
    });
}

void WebFrameLoop::SetHidden(bool hidden) {
    LoopState& s = State();
    if (!s.app || hidden == s.paused) return;
    s.paused = hidden;
    if (hidden) {
        s.app->RunFrame();  // delivers Paused now: the game saves before the tab may be discarded
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}

}  // namespace engine
