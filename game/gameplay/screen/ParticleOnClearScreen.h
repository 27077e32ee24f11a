/*
 * Plays a particle system in answer to the screen-clearing event. It listens from OnEnable to
 * OnDisable, so a clear raised while it is disabled plays nothing later.
 */
#pragma once
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Bubbles when the screen is cleared.
class ParticleOnClearScreen : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("bubblesParticle", bubblesParticle);
    }

    void OnEnable() override {
        subscriptions_.Subscribe<ScreenClearSplats>(this, &ParticleOnClearScreen::OnScreenClearSplats);
    }
    // Pairs with OnEnable; without it each re-enabling would add another subscription.
    void OnDisable() override { subscriptions_.RemoveAll(); }

private:
    void OnScreenClearSplats(const ScreenClearSplats&) {
        // The particle system is optional: with none assigned the event is ignored.
        if (bubblesParticle) bubblesParticle->Play();
    }

    engine::Ref<engine::ParticleSystem> bubblesParticle;
    EventSubscriptions subscriptions_;
};
