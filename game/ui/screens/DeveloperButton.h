/*
 * Declares a click target without authored fields that asks for the developer screen.
 */
#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// Opens the developer screen.
class DeveloperButton : public ClickTarget {
public:
    void OnClicked() override;

    template <class V>
    void Describe(V&) {}
};
