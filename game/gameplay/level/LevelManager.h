#pragma once
#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/LazyRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/level/CustomLevel.h"
#include "game/gameplay/level/LevelSelection.h"

/// Decides which level is on screen and announces its start. Levels play in list order by the saved
/// level index, then at random from the tail of the list; a failed or left level is loaded again.
class LevelManager : public engine::Component {
public:
    void BrokenDataRules(std::vector<std::string>& out) const override;
    template <class V>
    void Describe(V& v) {
        v("_testLevel", _testLevel);
        v("_customLevels", _customLevels);
        v("_requiredProgressCurve", _requiredProgressCurve);
        v("_difficultyCurve", _difficultyCurve);
        v("_minRandomLevel", _minRandomLevel);
        v("_playedLevelsSize", _playedLevelsSize);
    }

    void Awake() override;
    void Start() override;

    /// The level's root now in the scene (none before the first spawn).
    engine::Ref<engine::SceneObject> CurrentLevelInstance() const { return _currentLevelInstance; }
    const LevelSelection& Selection() const { return selection_; }

private:
    void OnLevelTransitionStarted(const LevelTransitionStarted& e);
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelFinished(const LevelFinished& e);

    void CleanUp();
    void Spawn();
    void LoadLevel(int levelIndex);
    void InstantiateLevel(CustomLevel& level);

    engine::Ref<CustomLevel> _testLevel;                      // loaded instead of the list when set
    std::vector<engine::LazyRef<CustomLevel>> _customLevels;  // each read when first played
    engine::Curve _requiredProgressCurve;                     // level index -> hits needed (truncated)
    engine::Curve _difficultyCurve;                           // level index -> difficulty (clamped to 0..1)
    int _minRandomLevel = 0;                                  // lowest list index random selection may pick
    int _playedLevelsSize = 0;  // how many recent levels random selection avoids
    engine::Ref<engine::SceneObject> _currentLevelInstance;
    bool _repeatLevel = false;  // the next load repeats the last spawned level
    LevelSelection selection_;  // validated settings and the recently played levels
    EventSubscriptions subscriptions_;
};
