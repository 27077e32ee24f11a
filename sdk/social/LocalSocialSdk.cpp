/*
 * Records the social SDK's calls in memory and logs each app activation; the instance is created
 * on first use and can be replaced through SetInstance.
 */
#include "sdk/social/LocalSocialSdk.h"

#include "engine/core/Log.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk::social {

namespace {
using Slot = ServiceSlot<SocialSdk, LocalSocialSdk>;
}

SocialSdk& SocialSdk::Instance() {
    return Slot::Get();
}

void SocialSdk::SetInstance(std::shared_ptr<SocialSdk> sdk) {
    Slot::Set(std::move(sdk));
}

void LocalSocialSdk::Init() {
    Record("Init");
    initialized_ = true;
}

void LocalSocialSdk::ActivateApp() {
    Record("ActivateApp");
    engine::Log::Info("[Facebook] app activated");
}

}  // namespace sdk::social
