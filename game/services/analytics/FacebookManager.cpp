/*
 * One Awake makes just one of the two calls: an SDK that still needs Init gets no ActivateApp
 * here.
 */
#include "game/services/analytics/FacebookManager.h"

#include "engine/platform/Platform.h"
#include "sdk/social/SocialSdk.h"

void FacebookManager::Awake() {
    if (engine::Platform::IsEditor()) return;
    auto& social = sdk::social::SocialSdk::Instance();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Init();
}
