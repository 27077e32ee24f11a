#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Vector2.h"

#include "engine/platform/Application.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"

class FloatVariable;
class HomePanel;
class SceneObjectVariable;

namespace bench {

/// The shipped game booted headless (the game's own boot code, null render, audio and haptics) on the
/// real duel scene, with the player's hand played by taps in the middle of the screen: grab whatever
/// the spawner put down, stop the angle straight ahead or (every other throw) wide, stop the force
/// mid-range, and again. Between levels it taps the home screen's play button, as a player does, so
/// the duel never stops.
class DuelSession {
public:
    /// Headless by default; with a window size, windowed on real GL (an offscreen SDL window where there
    /// is no display) and uncapped (no frame pacing).
    explicit DuelSession(uint32_t seed, int windowWidth = 0, int windowHeight = 0);
    ~DuelSession();
    DuelSession(const DuelSession&) = delete;
    DuelSession& operator=(const DuelSession&) = delete;

    /// Plays this frame's taps, then runs one frame.
    void RunFrame() {
        BeforeFrame();
        app_->RunFrame();
    }
    /// The script's part of a frame: this frame's tap, if any.
    void BeforeFrame();
    engine::Application& App() { return *app_; }

    int PlayerThrows() const { return playerThrows_; }
    int EnemyThrows() const { return enemyThrows_; }
    int ScreenSplats() const { return screenSplats_; }
    int EnemyHits() const { return enemyHits_; }
    int LevelsFinished() const { return levelsFinished_; }

private:
    void Tap();
    void TapAt(engine::Vector2 position);
    std::optional<engine::Vector2> PlayButtonCentre() const;
    void PlayTaps();
    bool PlayerThrowableWaiting();
    void OnAngleSetting(const AngleSetting& e);
    void OnForceSetting(const ForceSetting& e);
    void OnObjectThrowed(const ObjectThrowed& e);
    void OnScreenSplat(const ScreenSplat&) { ++screenSplats_; }
    void OnEnemyHitScreen(const EnemyHitScreen&) { ++enemyHits_; }
    void OnLevelStarted(const LevelStarted&);
    void OnLevelFinished(const LevelFinished&);

    std::filesystem::path dataDirectory_;
    std::unique_ptr<engine::Application> app_;
    EventSubscriptions subscriptions_;
    FloatVariable* angle_ = nullptr;
    FloatVariable* force_ = nullptr;
    SceneObjectVariable* held_ = nullptr;
    bool aimingAngle_ = false, aimingForce_ = false, releasePending_ = false;
    HomePanel* home_ =
        nullptr;  // the scene's home screen, whose play button starts levels; null: started here
    engine::Vector2 tapPosition_;
    bool levelRunning_ = false;
    int framesAiming_ = 0;
    int playerThrows_ = 0, enemyThrows_ = 0, screenSplats_ = 0, enemyHits_ = 0, levelsFinished_ = 0;
};

}  // namespace bench
