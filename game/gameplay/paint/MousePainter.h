#pragma once
#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Paints where the pointer points, for trying the paint out: on each press, or every frame it is held.
class MousePainter : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("cam", cam);
        v("mouseSingleClick", mouseSingleClick);
        v("paintColor", paintColor);
        v("radius", radius);
        v("strength", strength);
        v("hardness", hardness);
    }

    void Update() override;

private:
    engine::Ref<engine::Camera> cam;
    bool mouseSingleClick = false;
    engine::Color paintColor{1, 0, 0, 1};
    float radius = 0.1f;
    float strength = 1;
    float hardness = 0.5f;
};
