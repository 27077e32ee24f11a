/*
 * Puts the chosen level's templates into the scene and turns start requests into LevelStarted with
 * values read from two curves. Start and each LevelTransitionStarted remove the current instance,
 * then load the repeated level, the test level or the one LevelSelection chooses. LevelFinished
 * only records whether to repeat, so it has to arrive before the transition that loads the next
 * level.
 */
#include "game/gameplay/level/LevelManager.h"

#include "engine/content/Template.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Scene.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void LevelManager::Awake() {
    subscriptions_.Subscribe<LevelTransitionStarted>(this, &LevelManager::OnLevelTransitionStarted);
    subscriptions_.Subscribe<LevelStartRequested>(this, &LevelManager::OnLevelStartRequested);
    subscriptions_.Subscribe<LevelFinished>(this, &LevelManager::OnLevelFinished);
}

void LevelManager::Start() {
    // Configure comes before Spawn because Choose compares the saved index with the level count
    // stored here.
    selection_.Configure(static_cast<int>(_customLevels.size()), _minRandomLevel, _playedLevelsSize);
    CleanUp();
    Spawn();
}

void LevelManager::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    CleanUp();
    Spawn();
}

void LevelManager::OnLevelStartRequested(const LevelStartRequested& e) {
    // The index is used as it is past the end of the list: the curves go on for endless play.
    int requiredProgress = static_cast<int>(_requiredProgressCurve.Evaluate(static_cast<float>(e.Index)));
    // A curve value of 1.3 is sent as 1, and -0.2 as 0.
    float difficulty = engine::Mathf::Clamp01(_difficultyCurve.Evaluate(static_cast<float>(e.Index)));
    LevelStarted(e.Index, requiredProgress, difficulty).Invoke();
}

void LevelManager::OnLevelFinished(const LevelFinished& e) {
    // Any other result clears the flag, so the next load goes back to the saved index.
    _repeatLevel = e.LevelResult == LevelResult::Failed || e.LevelResult == LevelResult::Exited;
}

// Gone within this frame, before anything else runs, so the new level never meets the old one.
void LevelManager::CleanUp() {
    if (_currentLevelInstance) GetScene().DestroyImmediate(*_currentLevelInstance);
}

void LevelManager::Spawn() {
    LoadLevel(GameState::Default().Get<LevelIndexSavable>()->Value());
}

void LevelManager::LoadLevel(int levelIndex) {
    // Checked first, so a repeat skips Choose: a randomly drawn level comes back as the same one,
    // and the recently played list stays as it was.
    if (_repeatLevel) {
        auto last = LevelSpawned::Last();
        if (last && last->CustomLevel) return InstantiateLevel(*last->CustomLevel);
        // Nothing was ever spawned (an empty list): there is nothing to repeat; load as usual.
    }
    if (_testLevel) return InstantiateLevel(*_testLevel);
    if (_customLevels.empty()) {
        engine::Log::Warning("[LevelManager] There are no levels to load!");
        return;
    }
    // With 10 levels and _minRandomLevel 4, index 3 loads entry 3, while index 12 draws an entry
    // from 4 on.
    int level = selection_.Choose(levelIndex);
    if (_customLevels[level])
        InstantiateLevel(*_customLevels[level]);
    else
        engine::Log::Warning(engine::Format("[LevelManager] Level {0} of the list is missing!", level));
}

void LevelManager::InstantiateLevel(CustomLevel& level) {
    if (level.Templates.empty() || !level.Templates[0]) {
        engine::Log::Warning("[LevelManager] Level '" + level.ContentPath() + "' has no root template!");
        return;
    }
    engine::SceneObject* root = engine::Instantiate(*level.Templates[0]);
    _currentLevelInstance = root;
    // Template 0 is the root; the others become its children, so destroying the root in CleanUp
    // takes them along. Empty entries are skipped.
    for (size_t i = 1; i < level.Templates.size(); ++i) {
        if (!level.Templates[i]) continue;
        if (engine::SceneObject* part = engine::Instantiate(*level.Templates[i]))
            part->GetTransform().SetParent(&root->GetTransform(), true);
    }
    // Raised once all parts are attached, so listeners meet the whole level. It also sets the
    // LevelSpawned::Last() that a repeat loads.
    LevelSpawned(engine::Ref<CustomLevel>(level)).Invoke();
}

void LevelManager::BrokenDataRules(std::vector<std::string>& out) const {
    int count = static_cast<int>(_customLevels.size());
    if (count == 0 && !_testLevel) out.push_back("_customLevels is empty: there are no levels to load");
    // The second check subtracts _minRandomLevel, so it runs only when that index is valid. With
    // 10 levels and a minimum of 4 there are 6 candidates: a size of 5 leaves one to draw, 6 is
    // reported.
    if (count > 0 && (_minRandomLevel < 0 || _minRandomLevel >= count))
        out.push_back(engine::Format("_minRandomLevel {0} is not an index of the {1} levels: 0 is used",
                                     _minRandomLevel, count));
    else if (count > 0 && (_playedLevelsSize < 0 || _playedLevelsSize >= count - _minRandomLevel))
        out.push_back(engine::Format(
            "_playedLevelsSize {0} is not below the {1} levels from _minRandomLevel on: 0 is used",
            _playedLevelsSize, count - _minRandomLevel));
}
