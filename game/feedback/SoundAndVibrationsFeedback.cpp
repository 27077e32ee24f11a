/*
 * Listens for seven gameplay events and turns each into one FeedbackEventType, or into nothing,
 * which Play passes to the FeedbackEventManager. What struck the enemy or the screen is told by
 * marker components on the hitting object, Cleanable and Splash, so the handlers need no knowledge
 * of particular objects.
 */
#include "game/feedback/SoundAndVibrationsFeedback.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "game/feedback/FeedbackEventManager.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/screen/Splash.h"

namespace {
// A null object carries no marker, so handlers can pass a missing hitter without checking it
// first.
template <class Marker>
bool Carries(const engine::SceneObject* object) {
    return object && object->GetComponent<Marker>() != nullptr;
}
}  // namespace

void SoundAndVibrationsFeedback::Awake() {
    subscriptions_.Subscribe<ObjectGrabbed>(this, &SoundAndVibrationsFeedback::OnObjectGrabbed);
    subscriptions_.Subscribe<ObjectThrowed>(this, &SoundAndVibrationsFeedback::OnObjectThrowed);
    subscriptions_.Subscribe<EnemyGotHit>(this, &SoundAndVibrationsFeedback::OnEnemyGotHit);
    subscriptions_.Subscribe<ScreenClearSplats>(this, &SoundAndVibrationsFeedback::OnScreenClearSplats);
    subscriptions_.Subscribe<EnemyMissed>(this, &SoundAndVibrationsFeedback::OnEnemyMissed);
    subscriptions_.Subscribe<EnemyHitScreen>(this, &SoundAndVibrationsFeedback::OnEnemyHitScreen);
    subscriptions_.Subscribe<ScreenHit>(this, &SoundAndVibrationsFeedback::OnScreenHit);
}

// The enemy's grabs have no feedback.
void SoundAndVibrationsFeedback::OnObjectGrabbed(const ObjectGrabbed& e) {
    if (e.Owner == Owner::Player) Play(FeedbackEventType::GrabItem);
}

void SoundAndVibrationsFeedback::OnObjectThrowed(const ObjectThrowed& e) {
    // Unlike grabs, throws by either side are heard: an owner other than Player gives EnemyThrow.
    Play(e.Owner == Owner::Player ? FeedbackEventType::Throw : FeedbackEventType::EnemyThrow);
}

// A cleaning object that also splashes sounds as a cleaning hit.
void SoundAndVibrationsFeedback::OnEnemyGotHit(const EnemyGotHit& e) {
    // The event may come without a collision; the hitter is then null, both marker tests fail and
    // nothing plays.
    const engine::SceneObject* hitter = e.Collision ? e.Collision->sceneObject.Get() : nullptr;
    if (Carries<Cleanable>(hitter))
        Play(FeedbackEventType::CleanHit);
    else if (Carries<Splash>(hitter))
        Play(FeedbackEventType::SplashHit);
}

void SoundAndVibrationsFeedback::OnScreenClearSplats(const ScreenClearSplats&) {
    Play(FeedbackEventType::ClearFace);
}

void SoundAndVibrationsFeedback::OnEnemyMissed(const EnemyMissed&) {
    Play(FeedbackEventType::Miss);
}

// The screen hit that follows plays the splash on top of this, for splashing objects.
void SoundAndVibrationsFeedback::OnEnemyHitScreen(const EnemyHitScreen&) {
    Play(FeedbackEventType::PlayerGotHit);
}

void SoundAndVibrationsFeedback::OnScreenHit(const ScreenHit& e) {
    // An object without Splash adds nothing here.
    if (Carries<Splash>(e.HitObject.Get())) Play(FeedbackEventType::SplashHit);
}

// Without a manager in the scene the moment passes silently, with one warning.
void SoundAndVibrationsFeedback::Play(FeedbackEventType kind) {
    // Looked up at every call and not kept, so a manager that appears later is used even after the
    // warning was logged.
    if (FeedbackEventManager* manager = FeedbackEventManager::instance.Get()) {
        manager->PlayFeedback(kind);
        return;
    }
    if (!warnedNoManager_)
        engine::Log::Warning("[SoundAndVibrationsFeedback] No FeedbackEventManager; feedback is off");
    // Set on the first failure and not cleared again, so three lost moments in a row log one line
    // instead of three.
    warnedNoManager_ = true;
}
