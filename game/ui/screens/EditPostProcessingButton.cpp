/*
 * Toggles the scene's EditValues component on click.
 */
#include "game/ui/screens/EditPostProcessingButton.h"

#include "engine/scene/Scene.h"
#include "game/rendering/EditValues.h"

void EditPostProcessingButton::OnClicked() {
    auto* editor = GetScene().FindObjectOfType<EditValues>(true);
    if (!editor) return;
    if (editor->Enabled()) {
        editor->SetEnabled(false);
        return;
    }
    // Must come before enabling, so the editor starts from the picture's current values.
    editor->TakeValuesFromFeature();
    editor->SetEnabled(true);
}
