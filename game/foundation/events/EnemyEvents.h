/*
 * Immutable records about the enemy, hits on the screen, the face, the camera and the combo
 * multiplier. Each class derives from Event of itself and so has its own channel: a raiser builds
 * a record and calls Invoke(), and handlers receive it by const reference. Classes without members
 * carry their whole message in their type. Where a record has Fields(w), VisitFields uses it to
 * list the members for traces; the order of the calls there is the order a trace shows.
 */
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"

namespace engine {
// A forward declaration is enough, because this header only holds a shared_ptr to the type and
// never looks inside it.
class Collision;
}

class EnemyThrowsObject : public Event<EnemyThrowsObject> {};

/// A throwable body touched the enemy; carries the physics contact record of the hit.
class EnemyGotHit : public Event<EnemyGotHit> {
public:
    // Shared ownership keeps the contact record alive while the event waits in the queue, and
    // afterwards for as long as the channel's Last still holds the event.
    explicit EnemyGotHit(std::shared_ptr<const engine::Collision> collision)
        : Collision(std::move(collision)) {}
    const std::shared_ptr<const engine::Collision> Collision;
};

class EnemyHitScreen : public Event<EnemyHitScreen> {
public:
    EnemyHitScreen(engine::Vector3 screenPosition, engine::Ref<engine::SceneObject> hitObject, float radius,
                   engine::Color paintColor)
        : ScreenPosition(screenPosition),
          HitObject(std::move(hitObject)),
          Radius(radius),
          PaintColor(paintColor) {}
    const engine::Vector3 ScreenPosition;  // pixels, z = 0
    const engine::Ref<engine::SceneObject> HitObject;
    const float Radius;  // the object's paint radius
    const engine::Color PaintColor;

    template <class W>
    void Fields(W& w) const {
        w("ScreenPosition", ScreenPosition);
        // Traced as the object's name, looked up when the trace runs; the object may be gone by
        // then, so the reference can come up empty.
        w("HitObject", HitObject);
        w("Radius", Radius);
        w("PaintColor", PaintColor);
    }
};

class EnemyMissed : public Event<EnemyMissed> {};

// Carries the members of EnemyHitScreen plus an Owner, but on a separate channel: a handler of one
// is not called for the other.
class ScreenHit : public Event<ScreenHit> {
public:
    ScreenHit(::Owner owner, engine::Vector3 screenPosition, engine::Ref<engine::SceneObject> hitObject,
              float radius, engine::Color paintColor)
        : Owner(owner),
          ScreenPosition(screenPosition),
          HitObject(std::move(hitObject)),
          Radius(radius),
          PaintColor(paintColor) {}
    // The member hides the enumeration of the same name inside the class, hence the leading `::`
    // on the type here and in the constructor.
    const ::Owner Owner;  // whose object hit the screen
    const engine::Vector3 ScreenPosition;
    const engine::Ref<engine::SceneObject> HitObject;
    const float Radius;
    const engine::Color PaintColor;

    template <class W>
    void Fields(W& w) const {
        w("Owner", Owner);
        w("ScreenPosition", ScreenPosition);
        w("HitObject", HitObject);
        w("Radius", Radius);
        w("PaintColor", PaintColor);
    }
};

class ScreenSplat : public Event<ScreenSplat> {
public:
    ScreenSplat(engine::Vector3 screenPosition, float radius, engine::Color splatColor)
        : ScreenPosition(screenPosition), Radius(radius), SplatColor(splatColor) {}
    const engine::Vector3 ScreenPosition;
    const float Radius;  // already scaled by the paint strength
    const engine::Color SplatColor;

    template <class W>
    void Fields(W& w) const {
        w("ScreenPosition", ScreenPosition);
        w("Radius", Radius);
        w("SplatColor", SplatColor);
    }
};

class ScreenClearSplats : public Event<ScreenClearSplats> {};

/// The `State` of FaceChanged. (A nested type could not share its name with the field in C++.)
/// Start: a face is requested; IsSet: a face has been applied.
enum class FaceChangedState : int32_t { Start = 0, IsSet = 1 };

// Both states travel on this one channel, so a handler that cares about only one of them has to
// test State first.
class FaceChanged : public Event<FaceChanged> {
public:
    FaceChanged(FaceChangedState state, ::Face face, float showingTime)
        : State(state), Face(face), ShowingTime(showingTime) {}
    const FaceChangedState State;
    const ::Face Face;
    const float ShowingTime;  // seconds; +infinity for the neutral face that ends a timed face

    template <class W>
    void Fields(W& w) const {
        w("State", State);
        w("Face", Face);
        w("ShowingTime", ShowingTime);
    }
};

class CameraBlinkRequested : public Event<CameraBlinkRequested> {};

class CameraShakeRequested : public Event<CameraShakeRequested> {
public:
    explicit CameraShakeRequested(float intensity) : Intensity(intensity) {}
    const float Intensity;

    template <class W>
    void Fields(W& w) const {
        w("Intensity", Intensity);
    }
};

class ComboMultiplierChanged : public Event<ComboMultiplierChanged> {
public:
    explicit ComboMultiplierChanged(int comboMultiplier) : ComboMultiplier(comboMultiplier) {}
    const int ComboMultiplier;

    // Event<T>::IsAnalyticsEvent looks for this exact name at compile time and answers false for a
    // class that lacks it.
    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        // There is no Fields(w) here, so VisitFields falls back to this list and a trace shows the
        // same member.
        w("ComboMultiplier", ComboMultiplier);
    }
};

// With these entries a State of 1 is traced as "IsSet"; a value added without an entry would be
// traced as its number.
SPLAT_ENUM_NAMES(FaceChangedState, {{"Start", FaceChangedState::Start}, {"IsSet", FaceChangedState::IsSet}});
