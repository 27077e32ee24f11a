/*
 * Links a script runner to the game's event bus in both directions. The runner is handed a table
 * of names, each with a lambda that builds and invokes an event, and the bus reports back through
 * EventProcessed, whose inner event is noted by name and, for some types, again with its owner.
 * The runner is held by reference, so it must outlive this object.
 */
#include "app/ScriptHooks.h"

#include <string>

#include "engine/script/ScriptRunner.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventEnums.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace app {

ScriptHooks::ScriptHooks(engine::ScriptRunner& runner) : runner_(runner) {
    subscriptions_.Subscribe<EventProcessed>(this, &ScriptHooks::OnEventProcessed);
    runner_.SetRaisableEvents({
        {"LevelStartRequested",
         [] { LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke(); }},
        {"PolicyAccepted",
         [] {
             // Saved before the event goes out, so a listener that reads the savable already finds
             // true.
             GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
             PolicyAccepted().Invoke();
         }},
        // A rewarded ad, as the reward panel asks for one.
        {"AdRequested", [] { AdRequested(AdType::Rewarded, "Reward", true).Invoke(); }},
    });
}

void ScriptHooks::OnEventProcessed(const EventProcessed& e) {
    if (!e.InnerEvent) return;
    const AbstractEvent& record = *e.InnerEvent;
    runner_.NoteEvent(record.EventName());
    NoteOwner<ObjectGrabbed>(record);
    NoteOwner<GrabbedObjectInPlace>(record);
    NoteOwner<ObjectThrowed>(record);
}

template <class T>
void ScriptHooks::NoteOwner(const AbstractEvent& record) {
    // A record of another type fails the cast and adds nothing, so the caller can try one T after
    // another.
    if (const auto* owned = dynamic_cast<const T*>(&record)) {
        for (const auto& entry : engine::EnumNames<Owner>::entries)
            if (entry.value == owned->Owner)
                runner_.NoteEvent(std::string(record.EventName()) + ":" + entry.name);
    }
}

}  // namespace app
