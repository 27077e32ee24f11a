/*
 * Fits root canvases to the screen and lists them for drawing. Enabling a canvas registers it and
 * forces a refresh; later refreshes do nothing until the screen or scale changes. Nested canvases
 * are left alone.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Enabled canvases in the order they were enabled; a canvas leaves it when disabled or destroyed.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

RectTransform* Canvas::Rect() const {
    return RectTransform::Of(&GetTransform());
}

bool Canvas::IsRootCanvas() const {
    // Disabled canvases above do not count, so a nested canvas becomes a root while its parents'
    // canvases are off.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject().GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    if (!Rect()) Log::Warning("[Canvas] '" + GetSceneObject().Name() + "' needs a RectTransform");
    Refresh(true);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::Refresh(bool force) {
    RectTransform* rect = Rect();
    if (!rect || !IsRootCanvas()) return;
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // Written as a negated comparison so that NaN is caught along with zero and negative scales,
    // before the division below.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    scaleFactor_ = scale;
    if (!force && screen == appliedScreen_ && scale == appliedScale_) return;
    appliedScreen_ = screen;
    appliedScale_ = scale;
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen at scale 1.5 the size is 1280x720 units, which the local scale brings
    // back to full pixels; the centred pivot then sits at (960, 540).
    rect->SetSizeDelta(screen / scale);
    rect->SetLocalScale({scale, scale, scale});
    rect->SetLocalRotation(Quaternion{});
    rect->SetAnchoredPosition(screen * 0.5f);
}

void Canvas::RefreshAll() {
    // Works on a copy, so a canvas enabled or disabled during a refresh does not disturb the loop.
    std::vector<Canvas*> canvases = Registry();
    for (Canvas* c : canvases) c->Refresh();
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->IsRootCanvas() && c->GetSceneObject().ActiveInHierarchy()) out.push_back(c);
    // A stable sort keeps canvases of equal order in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
