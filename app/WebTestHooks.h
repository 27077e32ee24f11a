#pragma once
#include <map>
#include <string>

#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventSubscriptions.h"

namespace app {

/// What the browser test reads of the running page (browser build only): the saved level index, the
/// events delivered so far (by class name, the grab and throw records also as "NAME:Owner"), the aim
/// phase and variables, whether a throwable waits for the player, the screen's safe area and a UI
/// element's rectangle and visibility. JavaScript calls the exported C functions
/// splat_web_state() and splat_web_probe(path) (JSON text); nothing in the game depends on them.
class WebTestHooks {
public:
    /// Starts counting events; later calls do nothing.
    static void Start();
    /// {"levelIndex":N,"frames":N,"aiming":"angle"|"force"|"","throwableWaiting":b,"angle":A,"force":F,
    ///  "screen":{"width":W,"height":H},"safeArea":{"x":..,"y":..,"width":..,"height":..},
    ///  "events":{"LevelStarted":1,...}} (pixels from the bottom-left)
    static std::string State();
    /// {"path":...,"x":..,"y":..,"width":..,"height":..,"visible":b,"interactable":b,"text":...}, pixels
    /// from the bottom-left; {"missing":"reason"} when there is no such element.
    static std::string Probe(const std::string& path);

private:
    WebTestHooks();
    void OnEventProcessed(const EventProcessed& e);

    std::map<std::string, int> counts_;
    std::string aiming_;  // "angle" or "force" while the player sets one, else empty
    EventSubscriptions subscriptions_;
};

}  // namespace app
