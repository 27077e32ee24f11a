/*
 * Attaches a click handler to the Button found next to a component, or logs a warning and attaches
 * nothing.
 */
#include "game/services/ads/ButtonHook.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace ButtonHook {

void OnClick(engine::Component& owner, std::function<void()> onClick) {
    auto* button = owner.GetComponent<engine::Button>();
    if (!button) {
        std::string message =
            std::string(owner.ClassName()) + "] No Button on " + owner.GetSceneObject().Name();
        engine::Log::Warning("[" + message);
        return;
    }
    // The owner is tested on each click before the handler runs, which lets callers capture their
    // own this pointer.
    engine::Ref<engine::Component> self(&owner);
    button->OnClick().AddListener([self, onClick = std::move(onClick)] {
        if (self) onClick();
    });
}

}  // namespace ButtonHook
