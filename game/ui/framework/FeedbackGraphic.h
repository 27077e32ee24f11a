#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/FeedbackGraphicPool.h"

/// Pops short-lived copies of a template graphic of kind T over world positions: each grows in, drifts
/// upwards and fades out, from a ring of ten reusable copies. The template is expected to be anchored at
/// the canvas centre, as a child of this component's object.
template <class T>
class FeedbackGraphic : public engine::Component {
public:
    static constexpr int PoolSize = FeedbackGraphicPool::PoolSize;

    void Start() override {
        engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
        canvasRectTransform = canvas ? canvas->Rect() : nullptr;
        if (T* graphic = Graphic()) pool.Prepare(*graphic);
    }

    /// Pops the next copy over `worldPosition` and returns it for the caller to fill.
    T* Show(const engine::Vector3& worldPosition) {
        FeedbackGraphicPool::Timing timing{showDuration, hideDuration, hideOffset};
        return static_cast<T*>(
            pool.Pop(WorldToAnchoredPosition(worldPosition), GetTransform(), timing, *this));
    }

    /// A world point as a position relative to the canvas centre, in canvas units.
    engine::Vector2 WorldToAnchoredPosition(const engine::Vector3& worldPosition) const {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera || !canvasRectTransform) return {};
        engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
        engine::Vector2 s = canvasRectTransform->GetRect().Size();
        return {v.x * s.x - s.x / 2, v.y * s.y - s.y / 2};
    }

    template <class V>
    void Describe(V& v) {
        v("showDuration", showDuration);
        v("hideDuration", hideDuration);
        v("hideOffset", hideOffset);
    }

protected:
    /// The template graphic.
    virtual T* Graphic() = 0;

private:
    float showDuration = 0.25f;
    float hideDuration = 0.75f;
    float hideOffset = 200;
    engine::RectTransform* canvasRectTransform = nullptr;
    FeedbackGraphicPool pool;
};
