#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

/// An arena's flat sky: the main camera clears its picture to this colour while the arena is on, so the
/// sky costs the clear the camera does anyway instead of a full-screen draw behind everything. The arena
/// switched on last gives the colour; nothing is put back when one goes (the next one brings its own).
class SkyColor : public engine::Component {
public:
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }  // in case the camera came after the arena

    template <class V>
    void Describe(V& v) {
        v("color", color);
    }

    engine::Color color{0.55f, 0.8f, 1.0f, 1};

private:
    void Apply() const;
};
