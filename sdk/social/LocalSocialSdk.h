#pragma once
#include "sdk/core/SdkCall.h"
#include "sdk/social/SocialSdk.h"

namespace sdk::social {

/// Stand-in for the social SDK: records "Init" and "ActivateApp" (IsInitialized is a question, not a
/// request, and is not recorded); initialised from its first Init on.
class LocalSocialSdk : public SocialSdk, public CallRecorder {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init() override;
    void ActivateApp() override;

private:
    bool initialized_ = false;
};

}  // namespace sdk::social
