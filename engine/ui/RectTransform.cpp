/*
 * Turns anchors, pivot, anchored position and size delta into a local position, and keeps the two
 * sides in step. A setter stores its field and calls ApplyLayout, which writes the position and
 * passes a changed rectangle on to the child rectangles. A position changed from elsewhere arrives
 * in OnTransformChanged, which works the anchored position out again. The last applied position
 * and parent tell the two cases apart.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
bool SameXY(const Vector3& a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    ApplyLayout();
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and anchored position 0 the offset is -50; setting -30 makes the size 80 and the position
// 10, so OffsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = ParentRect().Size();
    // The anchors' span already supplies part of the size: a parent 200 wide with anchors 0.25 and
    // 0.75 gives 100, so a size of 150 needs a delta of 50.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    ApplyLayout();
}

Rect RectTransform::ParentRect() const {
    auto* parent = RectTransform::Of(Parent());
    return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.Min() + Vector2::Scale(parent.Size(), fraction);
}

Rect RectTransform::GetRect() const {
    // Recurses up through the parents; without a parent rectangle the size is the size delta
    // alone.
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, ParentRect().Size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::ApplyLayout() {
    Vector2 local = AnchorReference(ParentRect()) + anchoredPosition_;
    Vector3 current = LocalPosition();
    // OnTransformChanged compares against these two, so they are recorded even when the position
    // needs no write.
    layoutParent_ = Parent();
    lastAppliedLocal_ = local;
    if (!SameXY(current, local)) {
        applying_ = true;
        SetLocalPosition({local.x, local.y, current.z});
        applying_ = false;
    }
    Rect rect = GetRect();
    // Children depend on this rectangle's size and pivot, not on its position, so a plain move
    // stops here.
    if (rect == lastRect_) return;
    lastRect_ = rect;
    for (Transform* child : Children())
        if (auto* c = RectTransform::Of(child)) c->ApplyLayout();
}

void RectTransform::DeriveAnchoredPosition() {
    Vector3 current = LocalPosition();
    anchoredPosition_ = Vector2(current) - AnchorReference(ParentRect());
    ApplyLayout();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    bool moved = !SameXY(LocalPosition(), lastAppliedLocal_);
    if (Parent() != layoutParent_) {
        // Re-parented: a kept local placement keeps the anchored position; a kept world placement
        // (local position changed) re-derives it.
        if (moved)
            DeriveAnchoredPosition();
        else
            ApplyLayout();
    } else if (moved) {
        DeriveAnchoredPosition();
    }
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    const Matrix4x4& m = LocalToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    out[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Vector3 scale = LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // collapsed (a panel scaled to nothing)
    Matrix4x4 inverse = LocalToWorldMatrix().Inverse();
    // Two points on the pixel's view line, taken into local space; the line is then cut with the
    // plane z = 0. Local depths -2 and 2 give t = 0.5, halfway between them.
    Vector3 a = inverse.MultiplyPoint3x4({screen.x, screen.y, 0});
    Vector3 b = inverse.MultiplyPoint3x4({screen.x, screen.y, 1});
    float dz = b.z - a.z;
    if (std::fabs(dz) < 1e-6f) return false;
    float t = -a.z / dz;
    local = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

}  // namespace engine
