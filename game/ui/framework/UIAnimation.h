#pragma once
#include "engine/scene/Component.h"

/// Base of the small UI animations that panels and bars trigger. Frame-driven ones move only while
/// playing.
class UIAnimation : public engine::Component {
public:
    /// Plays before the first frame when `autoPlay` is set, else stops.
    void Start() override;
    virtual void Play() { isPlaying = true; }
    virtual void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }

    template <class V>
    void Describe(V& v) {
        v("autoPlay", autoPlay);
    }

protected:
    bool autoPlay = false;
    bool isPlaying = false;
};
