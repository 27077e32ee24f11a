/*
 * Flies a staggered burst of particle copies from source to destination. Awake makes the copies at
 * zero scale, so they stay unseen until their flight. Play replaces the running sequence and gives
 * each copy its own time slot in the new one.
 */
#include "game/ui/framework/UIParticleJumpAnimation.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/InputEvents.h"

void UIParticleJumpAnimation::Awake() {
    if (!particle) return;
    for (int i = 0; i < particleCount; ++i) {
        engine::SceneObject* copy = engine::Instantiate(particle, &GetTransform());
        if (!copy) return;
        copy->GetTransform().SetLocalScale(engine::Vector3::Zero());
        particles.emplace_back(&copy->GetTransform());
    }
}

void UIParticleJumpAnimation::Play() {
    UIAnimation::Play();
    sequence.Kill();
    sequence = engine::Sequence::Create().SetLink(*this);
    if (!source || !destination) return;
    // With the default interval of 0.1 and duration of 0.5, five copies start at 0 to 0.4 and the
    // last lands at 0.9.
    for (size_t i = 0; i < particles.size(); ++i)
        if (particles[i]) AddParticleFlight(*particles[i], interval * static_cast<float>(i));
}

void UIParticleJumpAnimation::AddParticleFlight(engine::Transform& p, float t0) {
    engine::Vector3 from = source->Position();
    engine::Vector3 to = destination->Position();
    p.SetPosition(from);
    engine::Vector3 middle = Waypoint(from, to, engine::Random::Range(-1.0f, 1.0f), jumpMultiplier);
    engine::Ref<engine::Transform> t(&p);
    float half = duration * 0.5f;
    // Brings the copy to full size at take-off, so the swell goes from 1 to rescale and back to 1.
    sequence.InsertCallback(t0, [t] {
        if (t) t->SetLocalScale(engine::Vector3::One());
    });
    sequence.Insert(t0, engine::Tween::Scale(p, rescale, half));
    sequence.Insert(t0, engine::Tween::Path(p, {middle, to}, duration, 10).SetEase(engine::Ease::OutQuad));
    sequence.Insert(t0 + half, engine::Tween::Scale(p, 1.0f, half));
    sequence.InsertCallback(t0 + duration, [t] {
        if (t) t->SetLocalScale(engine::Vector3::Zero());
    });
    sequence.InsertCallback(t0 + duration, [this] {
        if (vibrationsEnabled) VibrationRequested(VibrationType::LightImpact).Invoke();
    });
}

engine::Vector3 UIParticleJumpAnimation::Waypoint(engine::Vector3 s, engine::Vector3 d, float r,
                                                  float jumpMultiplier) {
    engine::Vector3 m = (s + d) * 0.5f;
    // From (0, 0) to (100, 0) with r 1 and jumpMultiplier 0.25, the midpoint (50, 0) moves to (50,
    // 25); a negative r bends the path the other way.
    return {m.x - r * jumpMultiplier * (d.y - s.y), m.y + r * jumpMultiplier * (d.x - s.x), 0};
}
