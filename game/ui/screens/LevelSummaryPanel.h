#pragma once
#include <string_view>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Counter.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/framework/UIAnimation.h"
#include "game/ui/screens/ButtonGroups.h"

/// The screen after a completed level. Once it is fully shown it counts the level (the saved level index
/// moves on), pays the level's score as currency and reward progress, and brings in its buttons one
/// after the other: go on, multiply the currency through a rewarded ad, and, a little later, decline.
/// Going on leads to the reward panel when the reward progress is full, else to the level transition.
class LevelSummaryPanel : public Panel {
public:
    static constexpr std::string_view AdSourceId = "MultiplyCurrency";
    static constexpr int FullRewardProgress = 100;

    void Awake() override;
    void Show(bool shouldAnimate) override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("nextLevelButtonBasicGroup", nextLevelButtonBasicGroup);
        v("nextLevelButtonBasic", nextLevelButtonBasic);
        v("multiplyCurrencyButtonGroup", multiplyCurrencyButtonGroup);
        v("multiplyCurrencyButton", multiplyCurrencyButton);
        v("declineCurrencyButtonGroup", declineCurrencyButtonGroup);
        v("declineCurrencyButton", declineCurrencyButton);
        v("scoreToRewardProgressMultiplierCurve", scoreToRewardProgressMultiplierCurve);
        v("scoreToCurrencyMultiplier", scoreToCurrencyMultiplier);
        v("currencyCounter", currencyCounter);
        v("currencyAnimation", currencyAnimation);
        v("conversionAnimationDuration", conversionAnimationDuration);
        v("buttonsAnimationDuration", buttonsAnimationDuration);
        v("declineAnimationDelay", declineAnimationDelay);
    }

protected:
    void OnShow() override;
    virtual void OnLevelFinished(const LevelFinished& e);
    virtual void OnMultiplyCurrencyButtonClicked();
    virtual void OnDeclineCurrencyClicked();

    engine::Ref<Counter> currencyCounter;  // the currency the level earned

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnAdFinished(const AdFinished& e);
    ButtonEntrance Buttons() const;
    void HideButtons();
    void ShowButtons();
    void StartButtonsEntrance();
    void StartMultiplySequence();
    void GoOn();
    int ScoreAsCurrency() const;
    void ConvertCurrency();
    void ConvertRewardProgress();

    engine::Ref<engine::CanvasGroup> nextLevelButtonBasicGroup;
    engine::Ref<engine::Button> nextLevelButtonBasic;
    engine::Ref<engine::CanvasGroup> multiplyCurrencyButtonGroup;
    engine::Ref<engine::Button> multiplyCurrencyButton;
    engine::Ref<engine::CanvasGroup> declineCurrencyButtonGroup;
    engine::Ref<engine::Button> declineCurrencyButton;
    engine::Ref<CurveVariable> scoreToRewardProgressMultiplierCurve;
    engine::Ref<FloatVariable> scoreToCurrencyMultiplier;
    engine::Ref<UIAnimation> currencyAnimation;
    float conversionAnimationDuration = 1;
    float buttonsAnimationDuration = 0.35f;
    float declineAnimationDelay = 2;

    engine::Sequence summarySequence;  // the buttons' entrance, or the multiply sequence
    int levelScore_ = 0;               // total score of the completed level
    // Set once the player's way on is decided (a button, or a watched ad), cleared by every Show: an ad
    // result or click that arrives after that cannot send the player on a second time.
    bool leaving_ = true;
    // A level counts once: a hit that lands at full progress completes the level again, and its second
    // summary would skip a level and pay twice. Set by LevelStarted, cleared when the summary shows.
    bool levelUncounted_ = false;
    EventSubscriptions subscriptions_;
};
