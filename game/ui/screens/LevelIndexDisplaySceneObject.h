#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/TextMesh.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// The level number on a text in the 3D scene; otherwise as LevelIndexDisplay.
class LevelIndexDisplaySceneObject : public engine::Component {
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
    engine::TextMesh* text = nullptr;
    std::string key;
    EventSubscriptions subscriptions_;
};
