#pragma once
#include "engine/core/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A throwable's paint: where it strikes a paintable surface it leaves a stroke of its colour, and its
/// colour and radius also tint and size the splats it makes on the screen.
class CollisionPainter : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("paintColor", paintColor);
        v("radius", radius);
        v("strength", strength);
        v("hardness", hardness);
        v("splashParticle", splashParticle);
    }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    const engine::Color& PaintColor() const { return paintColor; }
    float Radius() const { return radius; }
    float Strength() const { return strength; }
    float Hardness() const { return hardness; }

private:
    engine::Color paintColor{1, 0, 0, 1};
    float radius = 0.1f;  // world units
    float strength = 1;
    float hardness = 0.5f;
    engine::Ref<engine::ParticleSystem> splashParticle;
};
