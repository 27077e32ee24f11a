#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// The level number on a canvas label: the label's authored text is the localization key of a format
/// whose "{0}" receives the saved level index + `offset` + 1. Refreshes when enabled and whenever a
/// transition has covered the screen.
class LevelIndexDisplay : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    template <class V>
    void Describe(V& v) {
        v("offset", offset);
    }

private:
    void OnLevelTransitionStarted(const LevelTransitionStarted& e);
    void Refresh();

    int offset = 0;
    engine::Text* text = nullptr;
    std::string key;
    EventSubscriptions subscriptions_;
};
