/*
 * Raises IAPRestoreRequested on a click and sets its object active or inactive according to the
 * running platform.
 */
#include "game/services/ads/IAPRestoreButton.h"

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/AdEvents.h"
#include "game/services/ads/ButtonHook.h"

void IAPRestoreButton::Awake() {
    ButtonHook::OnClick(*this, [] { IAPRestoreRequested().Invoke(); });
    GetSceneObject().SetActive(engine::Platform::Running() == engine::RuntimePlatform::IOS);
}
