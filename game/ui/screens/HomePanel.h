#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"

/// The home screen: play and collection buttons over the level waiting behind it. Shows once the policy
/// is accepted (or skips straight into the very first level with `hideMenuAtLvl1`), hides for a level and
/// for the collection, settings and developer screens, and comes back after each level's transition.
class HomePanel : public Panel {
public:
    void Awake() override;
    void Start() override;
    engine::Button* PlayButton() const { return playButton.Get(); }

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("playButton", playButton);
        v("collectionButton", collectionButton);
        v("hideMenuAtLvl1", hideMenuAtLvl1);
    }

private:
    void TryShow();
    void Play();
    void OpenCollection();
    void OnPolicyAccepted(const PolicyAccepted& e);
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelTransitionFinished(const LevelTransitionFinished& e);
    void OnBackToHomeRequested(const BackToHomeRequested& e);
    void OnCollectionPanelRequested(const CollectionPanelRequested& e);
    void OnSettingsPanelRequested(const SettingsPanelRequested& e);
    void OnDeveloperPanelRequested(const DeveloperPanelRequested& e);

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> collectionButton;
    bool hideMenuAtLvl1 = false;
    EventSubscriptions subscriptions_;
};
