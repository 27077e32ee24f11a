#pragma once
#include "engine/scene/Component.h"

/// The purchase service's place in the scene. Purchases are not part of the game: nothing answers
/// `NoAdsPurchaseRequested` or `IAPRestoreRequested`, and nothing raises `NoAdsActivated`.
class IAPManager : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}
};
