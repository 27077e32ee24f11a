/*
 * Picks one of two scrambled strings by the running platform and unscrambles it anew on each Key
 * call.
 */
#pragma once
#include <string>

#include "engine/platform/Platform.h"
#include "game/foundation/keys/SecureAssetString.h"

/// A service key with one value per mobile platform; empty anywhere else (desktop, editor).
class MobileKeyPair {
public:
    std::string Key() const {
        // Tested before the platform, so the editor gets no key whatever Running reports.
        if (engine::Platform::IsEditor()) return "";
        switch (engine::Platform::Running()) {
            case engine::RuntimePlatform::Android:
                return androidKey.GetValue();
            case engine::RuntimePlatform::IOS:
                return iOSKey.GetValue();
            case engine::RuntimePlatform::Desktop:
                return "";
        }
        // Reached only for a value outside the three enumerators named above.
        return "";
    }

    template <class V>
    void Describe(V& v) {
        v("androidKey", androidKey);
        v("iOSKey", iOSKey);
    }

    SecureAssetString androidKey;
    SecureAssetString iOSKey;
};
