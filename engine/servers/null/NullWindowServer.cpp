/*
 * Plays the part of a window with plain fields and a queue of events. Pushed events wait there,
 * and quit and focus change only when PollEvents hands them out.
 */
#include "engine/servers/null/NullWindowServer.h"

namespace engine {

bool NullWindowServer::Open(const WindowSettings& settings) {
    // A size of zero or less becomes 1, so the opened window has an area.
    width_ = settings.width > 0 ? settings.width : 1;
    height_ = settings.height > 0 ? settings.height : 1;
    fullscreen_ = settings.fullscreen;
    open_ = true;
    quit_ = false;
    return true;
}

std::vector<WindowEvent> NullWindowServer::PollEvents() {
    std::vector<WindowEvent> out;
    // The swap empties the queue, so each event is delivered once.
    out.swap(pending_);
    for (const WindowEvent& e : out) {
        if (e.type == WindowEventType::Quit) quit_ = true;
        if (e.type == WindowEventType::FocusGained) focus_ = true;
        if (e.type == WindowEventType::FocusLost) focus_ = false;
    }
    return out;
}

void NullWindowServer::SafeArea(float out[4]) const {
    out[0] = 0;
    out[1] = 0;
    out[2] = static_cast<float>(width_);
    out[3] = static_cast<float>(height_);
}

void NullWindowServer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    WindowEvent e;
    e.type = WindowEventType::Resized;
    e.width = width;
    e.height = height;
    pending_.push_back(e);
}

}  // namespace engine
