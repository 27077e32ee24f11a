#include "game/rendering/SettingsController.h"

#include "engine/core/Time.h"

namespace {
constexpr float CheckDelay = 3;  // seconds after start
constexpr float NewestFrameWeight = 0.03f;
}  // namespace

void SettingsController::Start() {
    _avg = 0;
    Invoke("StartCheck", CheckDelay, [this] { StartCheck(); });
}

void SettingsController::Update() {
    const float timeScale = engine::Time::TimeScale();
    // A paused game (time scale 0) tells nothing about the frame's real duration; dividing by it would
    // poison the average for the rest of the run.
    if (timeScale <= 0) return;
    _avg += (engine::Time::DeltaTime() / timeScale - _avg) * NewestFrameWeight;
    _fps = 1 / _avg;
}

void SettingsController::StartCheck() {
    StartRoutine(CheckRenderScale());
}

engine::Routine SettingsController::CheckRenderScale() {
    if (_fps < _FPSMinValue && _settings) _settings->SetRenderScale(_rendererScaleFixedValue);
    co_return;
}
