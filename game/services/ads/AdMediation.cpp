/*
 * Keeps the current mediation as a plain, non-owning pointer stored through the engine context.
 */
#include "game/services/ads/AdMediation.h"

#include "engine/core/EngineContext.h"

namespace {
struct CurrentMediation {
    AdMediation* mediation = nullptr;
};
AdMediation*& CurrentSlot() {
    return engine::EngineContext::Current().Get<CurrentMediation>().mediation;
}
}  // namespace

AdMediation::~AdMediation() {
    // A mediation that was already replaced leaves its successor current.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

AdMediation* AdMediation::Current() {
    return CurrentSlot();
}

void AdMediation::SetCurrent(AdMediation* mediation) {
    CurrentSlot() = mediation;
}
