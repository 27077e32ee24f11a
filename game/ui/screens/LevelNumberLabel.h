#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/screens/LevelNumberText.h"

/// The level number on a label of kind L (a canvas text or a text in the 3D scene), the first one on its
/// object or below it: the label's authored text is the localization key of a format whose "{0}"
/// receives the saved level index + `offset` + 1. Refreshes when enabled and whenever a transition has
/// covered the screen.
template <class L>
class LevelNumberLabel : public engine::Component {
public:
    void Awake() override {
        text = GetComponentInChildren<L>(true);
        if (text) key = text->GetText();
        subscriptions_.Subscribe<LevelTransitionStarted>(this, &LevelNumberLabel::OnLevelTransitionStarted);
    }
    void OnEnable() override { Refresh(); }

    template <class V>
    void Describe(V& v) {
        v("offset", offset);
    }

private:
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }
    void Refresh() {
        if (text) text->SetText(LevelNumberText(key, offset));
    }

    int offset = 0;
    L* text = nullptr;
    std::string key;
    EventSubscriptions subscriptions_;
};
