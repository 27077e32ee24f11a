#pragma once
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventSubscriptions.h"

namespace engine {
class ScriptRunner;
}

namespace app {

/// Connects a script runner to the game: every event the bus delivers is counted by class name for
/// `expect-event`, the grab and throw records also as "NAME:Owner" (ObjectThrowed:Player), since both
/// sides throw; and `raise` can ask for what the game's screens would (LevelStartRequested with the saved
/// level index, for scenes without a home screen; PolicyAccepted, as the consent screen's accept does).
class ScriptHooks {
public:
    explicit ScriptHooks(engine::ScriptRunner& runner);
    ScriptHooks(const ScriptHooks&) = delete;
    ScriptHooks& operator=(const ScriptHooks&) = delete;

private:
    void OnEventProcessed(const EventProcessed& e);
    /// Counts "NAME:Owner" when the record is a T.
    template <class T>
    void NoteOwner(const AbstractEvent& record);

    engine::ScriptRunner& runner_;
    EventSubscriptions subscriptions_;
};

}  // namespace app
