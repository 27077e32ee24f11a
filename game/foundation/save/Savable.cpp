/*
 * Announces a change with a shared pointer to the savable itself, which needs an existing shared
 * owner.
 */
#include "game/foundation/save/Savable.h"

#include "engine/core/Assert.h"
#include "game/foundation/events/SaveEvents.h"

void Savable::RaiseChanged() {
    std::shared_ptr<Savable> self = weak_from_this().lock();
    SPLAT_ASSERT(self != nullptr, "a savable must be owned by a shared_ptr to announce changes");
    SavableChanged(std::move(self)).Invoke();
}
