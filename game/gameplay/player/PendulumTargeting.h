#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/data/Variables.h"

/// The aiming arrow of the level HUD: it swings with the throw angle, then shows the throw force as a
/// fill. The level panel sets its state; nothing sets Swinging.
class PendulumTargeting : public engine::Component {
public:
    enum class PendulumState { Start = 0, Swinging = 1, ForceSelection = 2, Stop = 3 };

    template <class V>
    void Describe(V& v) {
        v("_minForce", _minForce);
        v("_maxForce", _maxForce);
        v("arrowImageTransform", arrowImageTransform);
        v("currentDirection", currentDirection);
        v("currentStrength", currentStrength);
        v("_image", _image);
        v("_fill", _fill);
    }

    void Awake() override;
    void Update() override;

    void SetState(PendulumState newState) { state = newState; }
    PendulumState State() const { return state; }
    /// Local y scale of the arrow for a strength (x and z kept).
    void SetArrowScale(float strength);
    /// Where v lies between a and b (unclamped).
    static float Remap(float v, float a, float b) { return (v - a) / (b - a); }

private:
    void ResetArrow();
    void Swing();
    void Fill(float strength);

    engine::Ref<FloatVariable> _minForce;
    engine::Ref<FloatVariable> _maxForce;
    engine::Ref<engine::RectTransform> arrowImageTransform;  // turns with the angle
    engine::Ref<FloatVariable> currentDirection;             // the throw angle, degrees
    engine::Ref<FloatVariable> currentStrength;              // the throw force
    engine::Ref<engine::Image> _image;                       // the arrow itself, left as it is
    engine::Ref<engine::Image> _fill;                        // the force, 0..1
    PendulumState state = PendulumState::Stop;
};

SPLAT_ENUM_NAMES(PendulumTargeting::PendulumState,
                 {{"Start", PendulumTargeting::PendulumState::Start},
                  {"Swinging", PendulumTargeting::PendulumState::Swinging},
                  {"ForceSelection", PendulumTargeting::PendulumState::ForceSelection},
                  {"Stop", PendulumTargeting::PendulumState::Stop}});
