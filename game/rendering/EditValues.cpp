/*
 * Copies the edited values into the live feature each frame and rebuilds it.
 */
#include "game/rendering/EditValues.h"

#include "game/rendering/PostProcessMox.h"

void EditValues::Update() {
    PostProcessMox* instance = PostProcessMox::Instance();
    if (!instance) return;
    // The cast limits the assignment to the shared values part.
    static_cast<PostProcessMoxValues&>(instance->settings) = *this;
    instance->Create();
}

void EditValues::TakeValuesFromFeature() {
    if (PostProcessMox* instance = PostProcessMox::Instance()) Values() = instance->settings;
}
