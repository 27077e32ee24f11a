#pragma once
#include "engine/scene/Component.h"

/// Starts the social SDK, or reports an app activation when it is already started. Not inside the editor.
class FacebookManager : public engine::Component {
public:
    void Awake() override;
};
