#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"

/// Insets its rectangle (anchored to its parent's full extent) by the screen's unsafe margins (notches,
/// system bars), each time the reference resolution changes. Pixels become canvas units through the
/// canvas's scale factor, the one conversion that is right for every match mode of the scaler.
class SafeArea : public engine::Component {
public:
    void Awake() override;

private:
    void OnReferenceResolutionChanged(const ReferenceResolutionChanged& e);
    void Rescale();

    engine::CanvasScaler* canvasScaler = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    EventSubscriptions subscriptions_;
};
