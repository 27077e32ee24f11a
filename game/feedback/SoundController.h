#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// The throw sound: restarts its source's own clip on every throw, by either side.
class SoundController : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        v("_audioSource", _audioSource);
    }

    engine::Ref<engine::AudioSource> _audioSource;

private:
    void OnObjectThrowed(const ObjectThrowed& e);
    EventSubscriptions subscriptions_;
};
