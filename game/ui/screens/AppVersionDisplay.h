#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

/// Shows the application's version in the text label on its own object; the label's authored text is
/// the localization key of the format ("AppVersionFormat": "Version {0}").
class AppVersionDisplay : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}
};
