/*
 * Plays the game by itself through simulated taps. Game events keep a small picture of the state
 * (in a level or not, which aim is running, splats on the screen), and Step reads it each frame to
 * choose between playing the level and pressing buttons. Each tap takes two frames, a press and
 * then a release, and nothing else is decided in the release frame. Once enough levels have been
 * won or lost, a countdown runs and the application quits.
 */
#include "game/autoplay/Autoplayer.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/script/UIProbe.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/player/Grabbable.h"

// All random choices draw from this one seeded generator, so the same seed gives the same sequence
// of draws.
Autoplayer::Autoplayer(const AutoplaySettings& settings, int levels, uint32_t seed)
    : settings_(settings), levels_(levels), random_(seed) {
    subscriptions_.Subscribe<LevelStarted>(this, &Autoplayer::OnLevelStarted);
    subscriptions_.Subscribe<LevelFinished>(this, &Autoplayer::OnLevelFinished);
    subscriptions_.Subscribe<AngleSetting>(this, &Autoplayer::OnAngleSetting);
    subscriptions_.Subscribe<ForceSetting>(this, &Autoplayer::OnForceSetting);
    subscriptions_.Subscribe<ObjectThrowed>(this, &Autoplayer::OnObjectThrowed);
    subscriptions_.Subscribe<ScreenSplat>(this, &Autoplayer::OnScreenSplat);
    subscriptions_.Subscribe<ScreenClearSplats>(this, &Autoplayer::OnScreenClearSplats);
}

void Autoplayer::Attach(engine::Application& app) {
    // The callback holds this object and the application by reference, so both must outlive its
    // use.
    app.AddSystem(engine::FrameStage::Input, [this, &app] { Step(app); });
}

void Autoplayer::OnLevelStarted(const LevelStarted&) {
    inLevel_ = true;
    splats_ = 0;
    grabWait_ = settings_._grabPause;
}

void Autoplayer::OnLevelFinished(const LevelFinished& e) {
    // Clears both aims as well, so an aim cut short by the level's end does not carry over into
    // the next level.
    inLevel_ = aimingAngle_ = aimingForce_ = false;
    if (e.LevelResult == LevelResult::Completed)
        ++wins_;
    else if (e.LevelResult == LevelResult::Failed)
        ++losses_;
    else
        return;
    engine::Log::Info(engine::Format("[Autoplay] {0} of {1} levels played: {2} won, {3} lost",
                                     LevelsFinished(), levels_, wins_, losses_));
    // Starts the countdown in Step, where zero or more means it is running.
    if (LevelsFinished() >= levels_) endWait_ = settings_._endDelay;
}

void Autoplayer::OnAngleSetting(const AngleSetting& e) {
    // Any phase other than Started ends the aim.
    aimingAngle_ = e.AngleSettingPhase == VariableSettingPhase::Started;
    if (!aimingAngle_) return;
    // Most throws are aimed at the centre; the others to one side, far enough to miss.
    std::uniform_real_distribution<float> chance(0, 1);
    aimAt_ = 0;
    // With the default hit chance of 0.8, a draw of 0.85 means a miss, and a second draw of 0.3
    // sends it to -14 degrees.
    if (chance(random_) >= settings_._hitChance)
        aimAt_ = chance(random_) < 0.5f ? -settings_._missAngle : settings_._missAngle;
    spongeHeld_ = 0;
}

void Autoplayer::OnForceSetting(const ForceSetting& e) {
    aimingForce_ = e.ForceSettingPhase == VariableSettingPhase::Started;
}

void Autoplayer::OnObjectThrowed(const ObjectThrowed& e) {
    // Throws by others must not count or delay the player's next grab.
    if (e.Owner != Owner::Player) return;
    ++throws_;
    grabWait_ = settings_._grabPause;
}

void Autoplayer::OnScreenSplat(const ScreenSplat&) {
    ++splats_;
}

void Autoplayer::OnScreenClearSplats(const ScreenClearSplats&) {
    splats_ = 0;
}

void Autoplayer::Tap(engine::Vector2 position) {
    engine::Input::QueuePointerDown(position);
    // Remembered so that the next Step releases at the same point.
    release_ = position;
}

void Autoplayer::Step(engine::Application& app) {
    if (release_) {  // the press of last frame ends
        engine::Input::QueuePointerUp(*release_);
        release_.reset();
        return;
    }
    // Unscaled, so slowing or pausing the game's time does not stall the autoplayer.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (endWait_ >= 0) {
        endWait_ -= dt;
        if (endWait_ < 0 && !app.QuitRequested()) app.Quit(0);
        return;
    }
    if (inLevel_)
        PlayLevel(app, dt);
    else
        PressButtons(app);
}

// An object counts as the sponge when it has a Cleanable component. An unset reference or an empty
// hand gives false.
bool Autoplayer::HoldingSponge() const {
    engine::SceneObject* held = settings_._heldObject ? settings_._heldObject->Value.Get() : nullptr;
    return held && held->GetComponent<Cleanable>();
}

bool Autoplayer::PlayerThrowableWaiting(engine::Application& app) {
    for (Grabbable* g : app.GetScene().FindObjectsOfType<Grabbable>())
        if (g->Owner() == Owner::Player) return true;
    return false;
}

// Handles one stage of a throw at a time: the angle, then the force, otherwise the next grab. Each
// is a tap in the middle of the screen, made when the watched value is close enough.
void Autoplayer::PlayLevel(engine::Application& app, float dt) {
    const engine::Vector2 middle(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
    if (aimingAngle_ && settings_._angle) {
        // With the defaults, the sponge is kept until one splat appears or four seconds have been
        // spent holding it, whichever comes first.
        if (HoldingSponge() && splats_ < settings_._cleanAtSplats &&
            spongeHeld_ < settings_._longestSpongeHold) {
            spongeHeld_ += dt;  // a clean screen needs no sponge yet
            return;
        }
        // With the defaults and an aim of 14 degrees, the tap comes while the angle is between
        // 12.5 and 15.5.
        if (std::fabs(settings_._angle->Value - aimAt_) < settings_._aimTolerance) {
            // Counted before the tap, while the sponge is still in the hand.
            if (HoldingSponge()) ++spongeThrows_;
            Tap(middle);
        }
    } else if (aimingForce_ && settings_._force) {
        // The defaults accept a force between 9.5 and 11.5.
        if (std::fabs(settings_._force->Value - settings_._hitForce) < settings_._forceTolerance) Tap(middle);
    } else if ((grabWait_ -= dt) <= 0) {
        // An unset reference counts as a free hand. The wait is not restarted here, so taps repeat
        // until something is held or an aim starts.
        bool handFree = !settings_._heldObject || !settings_._heldObject->Value;
        if (handFree && PlayerThrowableWaiting(app)) Tap(middle);
    }
}

// Decides once per showing of an offer whether to take it, and returns true when it tapped one, so
// that PressButtons taps nothing else in that frame.
bool Autoplayer::TakeAnOffer(engine::Application& app) {
    std::uniform_real_distribution<float> chance(0, 1);
    for (const std::string& path : settings_._offers) {
        std::string reason;
        auto offer = engine::UIProbe::Inspect(app.GetScene(), path, reason);
        if (!offer || !offer->Visible() || !offer->interactable) {
            offersShown_.erase(path);  // the next showing is decided afresh
            continue;
        }
        // An existing entry is left as it is, so the draw happens only on the first sight of a
        // showing. The stored value means "still to be tapped".
        auto [shown, first] = offersShown_.emplace(path, false);
        if (first) shown->second = chance(random_) < settings_._offerChance;
        if (!shown->second) continue;
        // The entry stays, set to false, so the offer is neither tapped nor drawn for again until
        // it has disappeared.
        shown->second = false;  // one tap a showing
        engine::Log::Info("[Autoplay] Takes the offer " + offer->path);
        Tap(offer->pixels.Center());
        return true;
    }
    return false;
}

// Tries the offers first, then the listed buttons in order, then the policy consent, and last a
// tap in the middle. At most one of these happens per pause.
void Autoplayer::PressButtons(engine::Application& app) {
    if ((buttonWait_ -= engine::Time::UnscaledDeltaTime()) > 0) return;
    buttonWait_ = settings_._buttonPause;
    if (TakeAnOffer(app)) return;
    for (const std::string& path : settings_._buttons) {
        std::string reason;
        auto button = engine::UIProbe::Inspect(app.GetScene(), path, reason);
        if (button && button->Visible() && button->interactable) {
            engine::Log::Info("[Autoplay] Taps " + button->path);
            Tap(button->pixels.Center());
            return;
        }
    }
    auto policy = GameState::Default().Get<PolicyAcceptedSavable>();
    if (!policy->Value()) {
        // A fresh install waits for the consent; a scene without its screen gets it as the accept button
        // gives it.
        engine::Log::Info(
            "[Autoplay] No consent screen to tap: accepting the policy as its accept button would");
        // Stored before the event goes out, so a listener that checks the policy finds it
        // accepted. The tap to start waits for the next pause.
        policy->SetValue(true);
        PolicyAccepted().Invoke();
        return;
    }
    // No screen asks for anything: the tap-to-play loop starts the level on a tap.
    Tap(engine::Vector2(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f));
}
