#pragma once
#include <functional>

#include "game/ui/framework/Panel.h"

/// One kind of reward the reward panel can hand out: it knows whether it has something to offer, gets
/// ready to show it, and grants it, calling back once its claim animation is over.
class RewardSubpanel : public Panel {
public:
    /// Hides before the first frame like every panel, unless the reward panel already showed it (a
    /// subpanel under a screen that starts inactive gets its first frame only when it is shown).
    void Start() override {
        if (!wasShown) Panel::Start();
    }

    virtual bool IsEligible() const = 0;
    virtual void Initialize() = 0;
    virtual void Claim(std::function<void()> onComplete) = 0;
};
