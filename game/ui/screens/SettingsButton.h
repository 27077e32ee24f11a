#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// Opens the settings screen (the home screen hides on the same request).
class SettingsButton : public ClickTarget {
public:
    void OnClicked() override;

    template <class V>
    void Describe(V&) {}
};
