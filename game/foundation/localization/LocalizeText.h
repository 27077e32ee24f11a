#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"

/// Translates the text label on its own object (a canvas label, else a label in the 3D scene): the
/// label's text is the key. Localizes when enabled and again whenever the language changes.
class LocalizeText : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Describe(V&) {}

private:
    void OnLocalizationChanged(const LocalizationChanged& e);
    void Localize();
    std::string LabelText() const;
    void SetLabelText(const std::string& text);

    engine::Ref<engine::Text> label_;
    engine::Ref<engine::TextMesh> sceneLabel_;
    // The key the shown text came from, and the text this component wrote. When the label still shows
    // what was written, a later language change looks up the remembered key rather than the translated
    // text; when something else has written the label since, its new text is the key.
    std::string key_;
    std::string written_;
    bool hasWritten_ = false;
    EventSubscriptions subscriptions_;
};
