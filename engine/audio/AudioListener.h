#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// The ears of the scene (on the main camera). Its volume scales everything heard.
class AudioListener : public Component {
public:
    /// Master volume, 0..1, shared by the whole game.
    static float Volume();
    static void SetVolume(float volume);

    void OnEnable() override;
};

}  // namespace engine
