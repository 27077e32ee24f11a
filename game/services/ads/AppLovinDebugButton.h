#pragma once
#include "engine/scene/Component.h"

/// Opens the ad-mediation SDK's own debugger screen on a click (developer screen). Needs a Button on
/// the same object.
class AppLovinDebugButton : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}
};
