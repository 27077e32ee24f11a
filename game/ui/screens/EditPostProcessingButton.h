#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// Developer tool: turns the scene's post-processing value editor (the disabled `EditValues`) on, starting
/// from the feature's current values so the picture does not jump, and off on the next click. Nothing
/// when the scene has no editor.
class EditPostProcessingButton : public ClickTarget {
public:
    void OnClicked() override;

    template <class V>
    void Describe(V&) {}
};
