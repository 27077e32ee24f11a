#pragma once
#include "engine/scene/Component.h"

/// Asks to restore earlier purchases on a click. Only iOS offers it: elsewhere the object switches
/// itself off on creation.
class IAPRestoreButton : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}
};
