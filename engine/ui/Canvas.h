#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class RectTransform;

/// The root of a screen-space UI tree. It sizes its own rectangle to the screen divided by the scale
/// factor (from a CanvasScaler on the same object, else 1) and scales it back up, so one canvas unit is
/// `ScaleFactor()` pixels and world positions below it are screen pixels (origin bottom-left).
/// Canvases draw in ascending sorting order (ties in the order they were enabled); a canvas nested below
/// another is part of its parent's tree. Keep canvases as root objects.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    /// The canvas's rectangle transform (nullptr when the object was made with a plain transform).
    RectTransform* Rect() const;
    /// True when no canvas sits above this one.
    bool IsRootCanvas() const;

    /// Follows the current screen size and scaler; `force` re-applies even when nothing changed.
    void Refresh(bool force = false);
    /// Refreshes every enabled canvas (the UI module calls it at the start of each frame).
    static void RefreshAll();
    /// Enabled root canvases, in drawing order (back to front).
    static std::vector<Canvas*> RootCanvasesInOrder();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Describe(V& v) {
        v("sortingOrder", sortingOrder);
    }

private:
    int sortingOrder = 0;
    float scaleFactor_ = 1;
    Vector2 appliedScreen_{-1, -1};
    float appliedScale_ = -1;
};

}  // namespace engine
