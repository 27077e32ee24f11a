/*
 * Binds the button on the same object to the subclass's OnClicked on waking; a subclass that
 * overrides Awake must call this one or bind the click itself.
 */
#include "game/ui/screens/ClickTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/screens/ControlBinding.h"

void ClickTarget::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning(std::string("[") + ClassName() + "] No Button on " + GetSceneObject().Name() +
                             "; it cannot be clicked");
        return;
    }
    ControlBinding::Click(button, this, &ClickTarget::OnClicked);
}
