#pragma once
#include <string>

#include "game/foundation/keys/SecureAssetString.h"

/// A service key that is the same on every platform.
class UniversalKey {
public:
    std::string Key() const { return key.GetValue(); }

    template <class V>
    void Describe(V& v) {
        v("key", key);
    }

    SecureAssetString key;
};
