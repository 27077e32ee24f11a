#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// Developer tool: shows the stats overlay when hidden, hides it when shown.
class StatsOverlayButton : public ClickTarget {
public:
    void OnClicked() override;

    template <class V>
    void Describe(V&) {}
};
