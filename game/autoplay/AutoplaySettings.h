#pragma once
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"

/// How the game plays itself under --autoplay (content/resources/Autoplay/Autoplayer.json).
class AutoplaySettings : public engine::Asset {
public:
    template <class V>
    void Describe(V& v) {
        v("_angle", _angle);
        v("_force", _force);
        v("_heldObject", _heldObject);
        v("_hitChance", _hitChance);
        v("_aimTolerance", _aimTolerance);
        v("_missAngle", _missAngle);
        v("_hitForce", _hitForce);
        v("_forceTolerance", _forceTolerance);
        v("_grabPause", _grabPause);
        v("_cleanAtSplats", _cleanAtSplats);
        v("_longestSpongeHold", _longestSpongeHold);
        v("_buttonPause", _buttonPause);
        v("_buttons", _buttons);
        v("_offers", _offers);
        v("_offerChance", _offerChance);
        v("_endDelay", _endDelay);
    }

    engine::Ref<FloatVariable> _angle;             // the swinging throw angle, degrees
    engine::Ref<FloatVariable> _force;             // the filling throw force
    engine::Ref<SceneObjectVariable> _heldObject;  // what the player's hand holds
    float _hitChance = 0.8f;                       // share of throws aimed to hit
    float _aimTolerance = 1.5f;                    // degrees from the aim point a tap is made at
    float _missAngle = 14;                         // degrees off centre a meant miss is aimed at
    float _hitForce = 10.5f;                       // the force that reaches the enemy
    float _forceTolerance = 1;
    float _grabPause = 0.5f;            // seconds after a throw before the next grab
    int _cleanAtSplats = 1;             // splats on the screen that make the sponge worth throwing
    float _longestSpongeHold = 4;       // seconds the sponge is held waiting for splats
    float _buttonPause = 0.5f;          // seconds between taps on buttons (screens animate in)
    std::vector<std::string> _buttons;  // UI paths tapped when visible and interactable, first match wins
    std::vector<std::string> _offers;   // buttons that take an offer (a revive, an ad's reward), before those
    float _offerChance = 0.5f;          // share of an offer's showings in which it is taken
    float _endDelay = 1;                // seconds after the last level before the run ends
};
