#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Vector2.h"
#include "game/autoplay/AutoplaySettings.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"

namespace engine {
class Application;
}

/// Plays the game by itself for a number of levels, through the same pointer input a player's taps
/// take: it grabs when a throwable waits, fixes the angle near the centre most of the time and off to
/// one side sometimes, fixes the force, holds the cleaning sponge until the screen has splats, and taps
/// the screens' buttons (by object name or path, in the settings' order) when they are visible and
/// interactable. An offer (a revive, an ad's doubled reward) is taken in a share of its showings, decided
/// once a showing; declined, the screen's other buttons answer it. Between levels without a screen it taps
/// the middle (the tap-to-play loop); a fresh install in a scene without a consent screen gets the consent as
/// that screen's accept would give it. Its own seeded generator keeps the game's random draws as they would
/// be.
class Autoplayer {
public:
    Autoplayer(const AutoplaySettings& settings, int levels, uint32_t seed);
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// Adds the player's step to the end of the application's Input stage.
    void Attach(engine::Application& app);
    /// One frame of play (public for tests that drive frames themselves).
    void Step(engine::Application& app);

    int LevelsFinished() const { return wins_ + losses_; }
    int Wins() const { return wins_; }
    int Losses() const { return losses_; }
    int Throws() const { return throws_; }
    int SpongeThrows() const { return spongeThrows_; }

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelFinished(const LevelFinished& e);
    void OnAngleSetting(const AngleSetting& e);
    void OnForceSetting(const ForceSetting& e);
    void OnObjectThrowed(const ObjectThrowed& e);
    void OnScreenSplat(const ScreenSplat& e);
    void OnScreenClearSplats(const ScreenClearSplats& e);

    void Tap(engine::Vector2 position);
    void PlayLevel(engine::Application& app, float dt);
    void PressButtons(engine::Application& app);
    bool TakeAnOffer(engine::Application& app);
    bool HoldingSponge() const;
    static bool PlayerThrowableWaiting(engine::Application& app);

    const AutoplaySettings& settings_;
    int levels_;
    std::mt19937 random_;
    std::optional<engine::Vector2> release_;  // the pointer goes up here next frame
    bool inLevel_ = false, aimingAngle_ = false, aimingForce_ = false;
    float aimAt_ = 0;       // degrees the current throw is aimed at
    float grabWait_ = 0;    // seconds until the next grab
    float buttonWait_ = 0;  // seconds until the next button tap
    float spongeHeld_ = 0;  // seconds the sponge has waited for splats
    float endWait_ = -1;    // seconds until the run ends, once every level is played
    int splats_ = 0;
    std::map<std::string, bool> offersShown_;  // offers on screen now: whether this showing takes them
    int wins_ = 0, losses_ = 0, throws_ = 0, spongeThrows_ = 0;
    EventSubscriptions subscriptions_;
};
