#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Stands in for the duel: answers a level start with its own start, and its buttons raise the score,
/// progress and outcome records a real level would, so the level cycle and its screens run without one.
/// Shown while a level runs; the screens' panel animations are not part of it.
class HypercasualTemplateExample : public engine::Component {
public:
    static constexpr int ProgressPerLevel = 10;
    static constexpr float DifficultyPerLevel = 0.1f;
    static constexpr int ScoreGained = 10;
    static constexpr int ProgressGained = 5;

    template <class V>
    void Describe(V& v) {
        v("winButton", winButton);
        v("addScoreButton", addScoreButton);
        v("addProgressButton", addProgressButton);
        v("failButton", failButton);
    }

    void Awake() override;
    void OnDestroy() override;

    void OnWinClicked();
    void OnAddScoreClicked();
    void OnAddProgressClicked();
    void OnFailClicked();

private:
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { Hide(); }
    void OnReviveUsed(const ReviveUsed&) {}
    void StartLevel(int index);
    void ResetScoreAndProgress();
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }
    void Attach(engine::Ref<engine::Button>& button, void (HypercasualTemplateExample::*click)());

    engine::Ref<engine::Button> winButton, addScoreButton, addProgressButton, failButton;
    int requiredProgress = 0;
    int totalScore = 0;
    int totalProgress = 0;
    EventSubscriptions subscriptions_;
};
