#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/framework/UIAnimation.h"

/// Plays and stops every animation on its object and below it (active or not) together; its own
/// playing flag stays as it is.
class UICompositeAnimation : public UIAnimation {
public:
    void Awake() override;
    void Play() override;
    void Stop() override;

private:
    std::vector<engine::Ref<UIAnimation>> animations;
};
