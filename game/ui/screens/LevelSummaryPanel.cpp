/*
 * Takes a completed level from pause to payout to exit. LevelFinished pauses the game and shows
 * the panel, OnShow pays out the score and advances the saved level index, and a button or a
 * watched ad then leads to GoOn. The saved values link the steps: ConvertRewardProgress writes the
 * progress that GoOn reads to choose the exit. levelScore_ has to be set before Show, because both
 * conversions compute from it.
 */
#include "game/ui/screens/LevelSummaryPanel.h"

#include <algorithm>
#include <string>

#include "engine/scene/Transform.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/foundation/save/SavedValues.h"
#include "game/ui/screens/ButtonGroups.h"
#include "game/ui/screens/ControlBinding.h"

void LevelSummaryPanel::Awake() {
    Panel::Awake();
    // The basic button and the decline button share one handler, so both leave without a further
    // payout.
    ControlBinding::Click(nextLevelButtonBasic.Get(), this, &LevelSummaryPanel::OnDeclineCurrencyClicked);
    ControlBinding::Click(multiplyCurrencyButton.Get(), this,
                          &LevelSummaryPanel::OnMultiplyCurrencyButtonClicked);
    ControlBinding::Click(declineCurrencyButton.Get(), this, &LevelSummaryPanel::OnDeclineCurrencyClicked);
    subscriptions_.Subscribe<LevelStarted>(this, &LevelSummaryPanel::OnLevelStarted);
    subscriptions_.Subscribe<LevelFinished>(this, &LevelSummaryPanel::OnLevelFinished);
    subscriptions_.Subscribe<AdFinished>(this, &LevelSummaryPanel::OnAdFinished);
}

void LevelSummaryPanel::OnLevelStarted(const LevelStarted&) {
    levelUncounted_ = true;
}

void LevelSummaryPanel::OnLevelFinished(const LevelFinished& e) {
    // A failed result leaves the flag set, so a level that is revived and then completed still
    // counts.
    if (e.LevelResult != LevelResult::Completed || !levelUncounted_) return;
    levelUncounted_ = false;
    levelScore_ = e.TotalScore;
    PauseToggled(true).Invoke();
    Show(true);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    leaving_ = false;
    HideButtons();
    LevelSummaryStarted().Invoke();
    VibrationRequested(VibrationType::Success).Invoke();
}

void LevelSummaryPanel::OnShow() {
    Panel::OnShow();
    StartButtonsEntrance();
    ConvertCurrency();
    // Reads the curve at the saved level index, so it has to run before the index is raised below:
    // with 4 saved, the curve is sampled at 4 and then 5 is stored.
    ConvertRewardProgress();
    if (currencyCounter) currencyCounter->Initialize(ScoreAsCurrency());
    auto levelIndex = GameState::Default().Get<LevelIndexSavable>();
    levelIndex->SetValue(SavedValues::SaturatingAdd(levelIndex->Value(), 1));  // the saved index never wraps
    AdLureShown(std::string(AdSourceId)).Invoke();
}

void LevelSummaryPanel::StartButtonsEntrance() {
    // Stops a sequence left from an earlier showing, so that two of them do not drive the same
    // button groups.
    summarySequence.Kill();
    summarySequence = Buttons().Enter(*this, buttonsAnimationDuration, declineAnimationDelay);
}

ButtonEntrance LevelSummaryPanel::Buttons() const {
    return {nextLevelButtonBasicGroup.Get(), multiplyCurrencyButtonGroup.Get(),
            declineCurrencyButtonGroup.Get()};
}

void LevelSummaryPanel::HideButtons() {
    Buttons().Set(false);
}

void LevelSummaryPanel::ShowButtons() {
    Buttons().Set(true);
}

void LevelSummaryPanel::OnDeclineCurrencyClicked() {
    if (leaving_) return;
    leaving_ = true;
    HideButtons();
    GoOn();
}

// leaving_ stays false while the ad is pending, because OnAdFinished drops every result once it is
// true.
void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
    if (leaving_) return;
    HideButtons();
    AdRequested(AdType::Rewarded, std::string(AdSourceId), true).Invoke();
}

// The ad service reports a paid-out ad as Watched and also as Skipped, in either order. Watched decides
// the way on; any other result before it brings the buttons back for a retry or a decline, and nothing
// after it changes the screen that is already on its way out.
void LevelSummaryPanel::OnAdFinished(const AdFinished& e) {
    if (e.SourceId != AdSourceId || leaving_) return;
    if (e.AdResult != AdResult::Watched) {
        ShowButtons();
        return;
    }
    leaving_ = true;
    HideButtons();
    StartMultiplySequence();
}

// The watched ad pays the level's currency once more, the player sees it arrive, then the summary goes on.
void LevelSummaryPanel::StartMultiplySequence() {
    // The button entrance may still be running here and would bring buttons in during the payout.
    summarySequence.Kill();
    summarySequence = engine::Sequence::Create().SetLink(*this);
    summarySequence.AppendCallback([this] {
        ConvertCurrency();
        // The level has now been paid twice, in OnShow and just above: a score of 120 at a
        // multiplier of 0.5 gives 60 each time, and the counter goes to 120.
        if (currencyCounter) currencyCounter->Set(2 * ScoreAsCurrency());
    });
    summarySequence.AppendInterval(conversionAnimationDuration);
    summarySequence.AppendCallback([this] { GoOn(); });
}

// With full progress LevelSummaryFinished is not raised here: RewardPanel raises it when it hides,
// so the level transition waits for the reward. That panel shows without animation, which is why
// this one also hides at once.
void LevelSummaryPanel::GoOn() {
    if (GameState::Default().Get<RewardProgressSavable>()->Value() < FullRewardProgress) {
        Hide(true);
        LevelSummaryFinished().Invoke();
        return;
    }
    Hide(false);
    RewardPanelRequested().Invoke();
}

int LevelSummaryPanel::ScoreAsCurrency() const {
    const float multiplier = scoreToCurrencyMultiplier ? scoreToCurrencyMultiplier->Value : 0.0f;
    return static_cast<int>(static_cast<float>(levelScore_) * multiplier);
}

void LevelSummaryPanel::ConvertCurrency() {
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(SavedValues::SaturatingAdd(currency->Value(), ScoreAsCurrency()));
    if (currencyAnimation) currencyAnimation->Play();
}

// Without a curve the progress stays as it is. A negative saved value counts as 0, and the sum
// stops at full: 90 saved plus 25 gained is stored as 100, not 115.
void LevelSummaryPanel::ConvertRewardProgress() {
    if (!scoreToRewardProgressMultiplierCurve) return;
    auto progress = GameState::Default().Get<RewardProgressSavable>();
    const int levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
    const float c = scoreToRewardProgressMultiplierCurve->Value.Evaluate(static_cast<float>(levelIndex));
    const int gained = static_cast<int>(static_cast<float>(levelScore_) * c);
    progress->SetValue(
        std::min(SavedValues::SaturatingAdd(std::max(progress->Value(), 0), gained), FullRewardProgress));
}
