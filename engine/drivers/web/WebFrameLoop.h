#pragma once

namespace engine {

/// Drives the application from the browser's animation frames (emscripten_set_main_loop): Run hands
/// control to the browser and never returns to its caller, whose objects stay alive for the page's
/// lifetime. A hidden tab gets no animation frames, so hiding runs one frame at once (the game sees
/// Paused and saves) and then pauses the loop until the tab is shown again.
class WebFrameLoop {
public:
    /// Makes Application::Run use the browser's frames.
    static void Install();
    /// The tab was hidden or shown again.
    static void SetHidden(bool hidden);
};

}  // namespace engine
