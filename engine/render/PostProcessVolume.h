#pragma once
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

/// A full-screen effect blended in by `weight` (0..1): after every feature pass, each active volume with
/// a weight above 0 redraws its camera's picture through `profile` (a blit material reading "_MainTex"
/// and "_Weight"), in increasing priority.
class PostProcessVolume : public Component {
public:
    float weight = 1;
    float priority = 0;
    Ref<Material> profile;

    template <class V>
    void Describe(V& v) {
        v("weight", weight);
        v("priority", priority);
        v("profile", profile);
    }
};

}  // namespace engine
