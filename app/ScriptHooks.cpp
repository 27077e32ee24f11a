#include "app/ScriptHooks.h"

#include "engine/script/ScriptRunner.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace app {

ScriptHooks::ScriptHooks(engine::ScriptRunner& runner) : runner_(runner) {
    subscriptions_.Subscribe<EventProcessed>(this, &ScriptHooks::OnEventProcessed);
    runner_.SetRaisableEvents({
        {"LevelStartRequested",
         [] { LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke(); }},
    });
}

void ScriptHooks::OnEventProcessed(const EventProcessed& e) {
    if (e.InnerEvent) runner_.NoteEvent(e.InnerEvent->EventName());
}

}  // namespace app
