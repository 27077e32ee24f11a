#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/SaveEvents.h"

/// The background music: its object's source plays the music by its own configuration; this mutes it
/// with the music setting and while an advertisement plays.
class Music : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplySetting();
    void OnSavableChanged(const SavableChanged& e);
    void OnAdStarted(const AdStarted& e);
    void OnAdFinished(const AdFinished& e);

    engine::Ref<engine::AudioSource> audioSource;
};
