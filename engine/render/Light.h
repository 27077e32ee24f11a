#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

/// A directional light: shines along its transform's forward. The pipeline uses the first active one.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1;

    /// The first active, enabled light of the active scene, or nullptr.
    static Light* Main();

    template <class V>
    void Describe(V& v) {
        v("color", color);
        v("intensity", intensity);
    }
};

}  // namespace engine
