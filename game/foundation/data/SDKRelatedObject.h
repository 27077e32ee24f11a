#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

/// Marks an object that belongs to an outside SDK. The flags and the two action lists are for
/// editor tooling; the game evaluates neither.
class SDKRelatedObject : public engine::Component {
public:
    std::vector<std::string> SdkFlags;
    std::vector<std::function<void()>> actionOnInvalidSDK;
    std::vector<std::function<void()>> actionOnValidSDK;

    /// Destroys this component's object now.
    void Destroy();

    template <class V>
    void Describe(V& v) {
        v("SdkFlags", SdkFlags);
    }
};
