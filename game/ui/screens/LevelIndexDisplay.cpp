/*
 * Keeps a canvas label showing the level number, rewritten on enabling and on each
 * LevelTransitionStarted.
 */
#include "game/ui/screens/LevelIndexDisplay.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/screens/LevelNumberText.h"

void LevelIndexDisplay::Awake() {
    text = GetComponentInChildren<engine::Text>(true);
    // Read before the first Refresh, which overwrites the authored text with the finished one.
    if (text) key = text->GetText();
    subscriptions_.Subscribe<LevelTransitionStarted>(this, &LevelIndexDisplay::OnLevelTransitionStarted);
}

void LevelIndexDisplay::OnEnable() {
    Refresh();
}

void LevelIndexDisplay::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    Refresh();
}

void LevelIndexDisplay::Refresh() {
    if (text) text->SetText(LevelNumberText(key, offset));
}
