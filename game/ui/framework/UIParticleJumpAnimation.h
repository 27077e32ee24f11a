#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UIAnimation.h"

/// A one-shot burst: `particleCount` copies of a small template jump one after another from `source` to
/// `destination` along a curved path, swelling on the way (the coins flying to the currency counter).
/// The copies are made once and reused by every burst; playing again restarts the burst from the source.
class UIParticleJumpAnimation : public UIAnimation {
public:
    void Awake() override;
    void Play() override;

    const std::vector<engine::Ref<engine::Transform>>& Particles() const { return particles; }
    float Duration() const { return duration; }

    /// The path's middle point: the midpoint of source and destination pushed sideways, perpendicular to
    /// the line between them, by `r` (in [-1, 1]) times `jumpMultiplier` times their distance.
    static engine::Vector3 Waypoint(engine::Vector3 source, engine::Vector3 destination, float r,
                                    float jumpMultiplier);

    template <class V>
    void Describe(V& v) {
        UIAnimation::Describe(v);
        v("particle", particle);
        v("particleCount", particleCount);
        v("source", source);
        v("destination", destination);
        v("interval", interval);
        v("duration", duration);
        v("rescale", rescale);
        v("jumpMultiplier", jumpMultiplier);
        v("vibrationsEnabled", vibrationsEnabled);
    }

private:
    void AddParticleFlight(engine::Transform& particle, float t0);

    engine::Ref<engine::Template> particle;
    int particleCount = 5;
    engine::Ref<engine::RectTransform> source;
    engine::Ref<engine::RectTransform> destination;
    float interval = 0.1f;
    float duration = 0.5f;
    float rescale = 2;
    float jumpMultiplier = 0.25f;
    bool vibrationsEnabled = false;
    std::vector<engine::Ref<engine::Transform>> particles;
    engine::Sequence sequence;
};
