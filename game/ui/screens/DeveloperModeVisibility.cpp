/*
 * Copies the saved developer mode onto the object's active state, at start and after every savable
 * change.
 */
#include "game/ui/screens/DeveloperModeVisibility.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void DeveloperModeVisibility::Awake() {
    // Subscribed in Awake rather than on enabling, because the object must still hear changes
    // while it is inactive.
    subscriptions_.Subscribe<SavableChanged>(this, &DeveloperModeVisibility::OnSavableChanged);
}

void DeveloperModeVisibility::Start() {
    Refresh();
}

void DeveloperModeVisibility::OnSavableChanged(const SavableChanged&) {
    Refresh();
}

void DeveloperModeVisibility::Refresh() {
    GetSceneObject().SetActive(GameSettings::Default().Get<DeveloperModeSavable>()->Value());
}
