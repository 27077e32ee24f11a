#pragma once
#include <memory>

namespace sdk::social {

/// The social network's SDK, as far as the game uses it: start it once, then count app activations.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts the SDK (no completion callbacks).
    virtual void Init() = 0;
    virtual void ActivateApp() = 0;

    static SocialSdk& Instance();
    static void SetInstance(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace sdk::social
