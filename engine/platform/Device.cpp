/*
 * Keeps the device's language, focus and pause state in the current engine context and passes
 * changes on to registered handlers. A report that repeats the stored state stops there; a real
 * change is stored first and then sent to the handlers of its kind, so a handler that asks
 * HasFocus or IsPaused sees the new value.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/EngineContext.h"

namespace engine {

namespace {
struct Handler {
    int id;
    bool focus;  // else pause
    Device::StateHandler call;
};
struct DeviceState {
    std::optional<engine::SystemLanguage> languageOverride;
    std::optional<engine::SystemLanguage> detected;
    std::vector<Handler> handlers;
    int nextId = 1;
    bool hasFocus = true;
    bool paused = false;
};
DeviceState& State() {
    return EngineContext::Current().Get<DeviceState>();
}
// Because of the copy, a handler removed during the pass is still called once more, and one added
// waits for the next change.
void Notify(bool focus, bool value) {
    // A handler may add or remove handlers; walk a copy.
    auto handlers = State().handlers;
    for (auto& h : handlers)
        if (h.focus == focus) h.call(value);
}
}  // namespace

engine::SystemLanguage Device::SystemLanguage() {
    DeviceState& s = State();
    if (s.languageOverride) return *s.languageOverride;
    // Detected once per context and kept: later changes to the environment are not seen, and
    // clearing the override returns to this value.
    if (!s.detected) s.detected = DetectSystemLanguage([](const char* name) { return std::getenv(name); });
    return *s.detected;
}

void Device::SetSystemLanguage(std::optional<engine::SystemLanguage> language) {
    State().languageOverride = language;
}

// Focus and pause handlers draw ids from one counter, so RemoveHandler needs no kind.
int Device::AddFocusHandler(StateHandler handler) {
    DeviceState& s = State();
    s.handlers.push_back({s.nextId, true, std::move(handler)});
    return s.nextId++;
}

int Device::AddPauseHandler(StateHandler handler) {
    DeviceState& s = State();
    s.handlers.push_back({s.nextId, false, std::move(handler)});
    return s.nextId++;
}

void Device::RemoveHandler(int id) {
    auto& handlers = State().handlers;
    std::erase_if(handlers, [id](const Handler& h) { return h.id == id; });
}

void Device::NotifyFocus(bool hasFocus) {
    if (State().hasFocus == hasFocus) return;
    State().hasFocus = hasFocus;
    Notify(true, hasFocus);
}

void Device::NotifyPause(bool paused) {
    if (State().paused == paused) return;
    State().paused = paused;
    Notify(false, paused);
}

bool Device::HasFocus() {
    return State().hasFocus;
}
bool Device::IsPaused() {
    return State().paused;
}

}  // namespace engine
