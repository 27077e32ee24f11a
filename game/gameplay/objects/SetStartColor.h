#pragma once
#include "engine/core/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Tints two particle effects before the first frame: one with a random colour per particle between
/// two, the splash with one colour.
class SetStartColor : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_particleSystem", _particleSystem);
        v("_firstColor", _firstColor);
        v("_secondColor", _secondColor);
        v("_splashParticle", _splashParticle);
        v("_splashColor", _splashColor);
    }

    void Start() override {
        if (_particleSystem)
            _particleSystem->startColor = engine::ParticleColor::Between(_firstColor, _secondColor);
        if (_splashParticle) _splashParticle->startColor = engine::ParticleColor::Constant(_splashColor);
    }

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Color _firstColor = engine::Color::White();
    engine::Color _secondColor = engine::Color::White();
    engine::Ref<engine::ParticleSystem> _splashParticle;
    engine::Color _splashColor = engine::Color::White();
};
