#pragma once
#include "engine/scene/Component.h"

/// Base of the components that act when the button on their own object is clicked.
class ClickTarget : public engine::Component {
public:
    void Awake() override;
    /// What a click does.
    virtual void OnClicked() = 0;
};
