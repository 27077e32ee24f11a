/*
 * Animates the hint from the poses captured in Start, so offsets are never added to an already
 * moved look and the bob cannot drift. The first update that finds no player-owned Grabbable
 * restores the look and ends the marker's work.
 */
#include "game/gameplay/player/GrabMarker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/player/Grabbable.h"

void GrabMarker::Start() {
    if (_look) {
        restPosition_ = _look->LocalPosition();
        restScale_ = _look->LocalScale();
    }
    if (_glow) glowScale_ = _glow->GetTransform().LocalScale();
}

bool GrabMarker::Marking() const {
    const auto* grabbable = GetComponent<Grabbable>();
    return grabbable && grabbable->Owner() == Owner::Player;
}

void GrabMarker::Update() {
    if (!Marking()) {
        Unmark();
        return;
    }
    constexpr float TwoPi = 6.2831853f;
    phase_ = std::fmod(phase_ + engine::Time::DeltaTime() * _bobSpeed, 1.0f);
    // Phase 0.25 gives 0.5 and phase 0.5 gives 1; the curve is back at 0 when the phase wraps, so
    // there is no jump.
    const float lift = 0.5f - 0.5f * std::cos(TwoPi * phase_);  // 0 at rest, 1 at the top
    if (_look) {
        _look->SetLocalPosition(restPosition_ + engine::Vector3(0, _bobHeight * lift, 0));
        _look->SetLocalScale(restScale_ * (1 + _pulse * lift));
    }
    // The glow swells twice as far: with _pulse 0.08 it peaks at 1.16 times its rest scale, the
    // look at 1.08.
    if (_glow) _glow->GetTransform().SetLocalScale(glowScale_ * (1 + 2 * _pulse * lift));
}

void GrabMarker::Unmark() {
    if (_look) {
        _look->SetLocalPosition(restPosition_);
        _look->SetLocalScale(restScale_);
    }
    if (_glow) GetScene().Destroy(*_glow);
    SetEnabled(false);
}
