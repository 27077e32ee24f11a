#pragma once
#include <functional>
#include <optional>

#include "engine/platform/SystemLanguage.h"

namespace engine {

/// What the device tells the game: its language, and focus and pause changes.
class Device {
public:
    /// The system language, read from the environment on first use; an override wins.
    static engine::SystemLanguage SystemLanguage();
    /// Tests and `--language`-style overrides; nothing returns to the environment's choice.
    static void SetSystemLanguage(std::optional<engine::SystemLanguage> language);

    using StateHandler = std::function<void(bool)>;
    /// Called with true when the app gains focus, false when it loses it. Returns an id.
    static int AddFocusHandler(StateHandler handler);
    /// Called with true when the app is paused (sent to the background), false when it resumes.
    static int AddPauseHandler(StateHandler handler);
    static void RemoveHandler(int id);

    /// The application reports a change; handlers run only when the state really changes.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    static bool HasFocus();
    static bool IsPaused();
};

}  // namespace engine
