#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"

/// The developer's fake-ads switch: shows the stored `FakeAdsSavable` on creation and stores every change.
/// Needs a Toggle on the same object.
class FakeAdsToggle : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}

private:
    void OnValueChanged(bool on);

    engine::Ref<engine::Toggle> toggle;
};
