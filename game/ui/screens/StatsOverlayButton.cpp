/*
 * Forwards a click to StatsOverlay, passing the button's own scene.
 */
#include "game/ui/screens/StatsOverlayButton.h"

#include "engine/scene/Scene.h"
#include "game/diagnostics/StatsOverlay.h"

void StatsOverlayButton::OnClicked() {
    StatsOverlay::Toggle(GetScene());
}
