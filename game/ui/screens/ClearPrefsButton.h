#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// Developer tool: wipes every saved value (game state, settings, the rating flag) and reloads the scene,
/// so the game starts as on a fresh install.
class ClearPrefsButton : public ClickTarget {
public:
    void OnClicked() override;

    template <class V>
    void Describe(V&) {}
};
