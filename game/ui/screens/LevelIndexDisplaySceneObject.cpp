/*
 * Keeps a text in the 3D scene showing the level number, rewritten on enabling and on each
 * LevelTransitionStarted.
 */
#include "game/ui/screens/LevelIndexDisplaySceneObject.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/screens/LevelNumberText.h"

void LevelIndexDisplaySceneObject::Awake() {
    text = GetComponentInChildren<engine::TextMesh>(true);
    // The key is kept because the first Refresh replaces the authored text, which could not be
    // localized again.
    if (text) key = text->GetText();
    subscriptions_.Subscribe<LevelTransitionStarted>(this,
                                                     &LevelIndexDisplaySceneObject::OnLevelTransitionStarted);
}

void LevelIndexDisplaySceneObject::OnEnable() {
    Refresh();
}

void LevelIndexDisplaySceneObject::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    Refresh();
}

void LevelIndexDisplaySceneObject::Refresh() {
    if (text) text->SetText(LevelNumberText(key, offset));
}
