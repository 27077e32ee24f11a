#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The transform of a UI object: a rectangle placed relative to its parent rectangle by anchors (fractions
/// of the parent, min and max corners), a pivot (fraction of its own size), an anchored position (pivot
/// relative to the anchor reference point) and a size delta (size beyond the anchors' span).
/// Under a screen-space canvas the world position of a point is its pixel position (origin bottom-left).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() : Transform(true) {}
    /// `t` as a RectTransform, or null when it is a plain Transform (or null).
    static RectTransform* Of(Transform* t) {
        return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const {
        return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
    }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Makes the size along one axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Whether a screen pixel lies inside the rectangle, seen along the view axis (z).
    bool ContainsScreenPoint(Vector2 screen) const;
    /// The screen pixel expressed in local space (on the rectangle's plane); false when edge-on.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

    /// Re-applies the layout after the parent rectangle changed (the canvas calls it on a screen change).
    void ApplyLayout();

    template <class V>
    void Describe(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        if (v.IsReading()) ApplyLayout();
    }

protected:
    void OnTransformChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    void DeriveAnchoredPosition();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Rect lastRect_{};
    Vector2 lastAppliedLocal_{};
    const Transform* layoutParent_ = nullptr;
    bool applying_ = false;
};

}  // namespace engine
