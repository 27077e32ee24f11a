#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

/// A value between a minimum and a maximum, shown by a fill rectangle (stretched from the start to the
/// value) and a handle (placed at the value), set by pressing or dragging along the slider.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Values are rounded to integers when on.
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return value; }
    /// Clamps (and rounds), updates the fill and handle, notifies when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);
    UIEvent<float>& OnValueChanged() { return onValueChanged_; }
    RectTransform* FillRect() const { return fillRect.Get(); }
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Start() override { UpdateVisuals(); }

    template <class V>
    void Describe(V& v) {
        Selectable::Describe(v);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("direction", direction);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value);
    }

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screen);
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::Slider::Direction, {{"LeftToRight", engine::Slider::Direction::LeftToRight},
                                             {"RightToLeft", engine::Slider::Direction::RightToLeft},
                                             {"BottomToTop", engine::Slider::Direction::BottomToTop},
                                             {"TopToBottom", engine::Slider::Direction::TopToBottom}});
