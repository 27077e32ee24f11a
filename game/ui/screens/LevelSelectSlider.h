#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

/// Developer tool: a slider of level numbers (1 = the first level). Each time it is enabled it shows the
/// saved level; when the player moves it, the saved level index becomes the chosen number − 1 and the
/// level flow loads that level behind the screen (`LevelTransitionStarted`).
class LevelSelectSlider : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    template <class V>
    void Describe(V& v) {
        v("slider", slider);
        v("levelIndexLabel", levelIndexLabel);
    }

private:
    void OnValueChanged(float value);
    void ShowLevelNumber(int number);

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> levelIndexLabel;
    bool isInitialized = false;
};
