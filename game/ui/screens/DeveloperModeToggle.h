#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// The hidden switch of developer mode: `requiredClicksCount` taps, each less than `timeout` seconds of
/// real time after the previous one, turn developer mode on or off and open the developer screen. Real
/// time keeps the count working while the game's time is scaled or stopped.
class DeveloperModeToggle : public ClickTarget {
public:
    void OnClicked() override;
    /// One tap at `now` seconds of real time since launch; true when it switched the mode.
    bool Tap(double now);
    int Counter() const { return counter; }

    template <class V>
    void Describe(V& v) {
        v("requiredClicksCount", requiredClicksCount);
        v("timeout", timeout);
    }

private:
    static void SwitchDeveloperMode();

    int requiredClicksCount = 7;
    float timeout = 0.5f;
    int counter = 0;
    double lastClicked = 0;
};
