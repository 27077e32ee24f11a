/*
 * Declares the messages for a level's course: the request to play, the spawning and start,
 * progress and score while it runs, the result, and the panels and transitions around it. Level
 * indices are carried zero-based, and DisplayIndex adds one only for showing. Fields and
 * AnalyticsParameters hand name and value pairs to a writer the caller supplies, and the two may
 * cover different values of one event. Nothing here enforces the order in which the messages are
 * raised.
 */
#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"

class CustomLevel;

/// Play was asked for the level at zero-based `Index` (the saved level index).
class LevelStartRequested : public Event<LevelStartRequested> {
public:
    explicit LevelStartRequested(int index) : Index(index) {}
    const int Index;

    template <class W>
    void Fields(W& w) const {
        w("Index", Index);
    }
};

/// A level's templates were just instantiated; its Last tells which level to repeat.
class LevelSpawned : public Event<LevelSpawned> {
public:
    explicit LevelSpawned(engine::Ref<::CustomLevel> customLevel) : CustomLevel(std::move(customLevel)) {}
    const engine::Ref<::CustomLevel> CustomLevel;
};

class LevelStarted : public Event<LevelStarted> {
public:
    LevelStarted(int levelIndex, int requiredProgress, float difficulty)
        : LevelIndex(levelIndex), RequiredProgress(requiredProgress), Difficulty(difficulty) {}
    // Zero-based: index 0 belongs to the level that DisplayIndex shows as 1.
    const int LevelIndex;
    const int RequiredProgress;  // hits needed to win
    const float Difficulty;      // 0..1 from the level manager
    /// The one-based level number shown to the player.
    int DisplayIndex() const { return LevelIndex + 1; }

    template <class W>
    void Fields(W& w) const {
        w("LevelIndex", LevelIndex);
        w("RequiredProgress", RequiredProgress);
        w("Difficulty", Difficulty);
    }

    static constexpr bool AnalyticsEvent = true;
    // Writes the index alone, while Fields also gives the required progress and the difficulty.
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("LevelIndex", LevelIndex);
    }
};

class LevelProgressAdded : public Event<LevelProgressAdded> {
public:
    // The total comes in ready-made: with 5 of 8 reached after a step of 2, the arguments are 2,
    // 5, 8, and nothing is added or clamped here.
    LevelProgressAdded(int progress, int totalProgress, int requiredProgress)
        : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}
    const int Progress;       // the change
    const int TotalProgress;  // after the change, 0..RequiredProgress
    const int RequiredProgress;

    template <class W>
    void Fields(W& w) const {
        w("Progress", Progress);
        w("TotalProgress", TotalProgress);
        w("RequiredProgress", RequiredProgress);
    }
};

class ScoreAdded : public Event<ScoreAdded> {
public:
    // Stores the total as given, so the caller adds the score before raising the event: 10 points
    // on top of 30 are passed as 10 and 40.
    ScoreAdded(int score, int totalScore, engine::Vector3 sourcePosition)
        : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}
    const int Score;
    const int TotalScore;                  // level total after adding
    const engine::Vector3 SourcePosition;  // world position the points came from

    template <class W>
    void Fields(W& w) const {
        w("Score", Score);
        w("TotalScore", TotalScore);
        w("SourcePosition", SourcePosition);
    }
};

class LevelFinished : public Event<LevelFinished> {
public:
    LevelFinished(int levelIndex, ::LevelResult levelResult, int totalScore)
        : LevelIndex(levelIndex), LevelResult(levelResult), TotalScore(totalScore) {}
    const int LevelIndex;
    const ::LevelResult LevelResult;
    const int TotalScore;
    // Same shift as in LevelStarted, so both events show one number for one level: index 4 is
    // shown as 5.
    int DisplayIndex() const { return LevelIndex + 1; }

    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("LevelIndex", LevelIndex);
        w("LevelResult", LevelResult);
        w("TotalScore", TotalScore);
    }
};

/// Reported only; it stops neither time nor gameplay.
class PauseToggled : public Event<PauseToggled> {
public:
    explicit PauseToggled(bool isPaused) : IsPaused(isPaused) {}
    const bool IsPaused;

    template <class W>
    void Fields(W& w) const {
        w("IsPaused", IsPaused);
    }
};

// Carries no data; the flag marks the class itself as the thing to report.
class ReviveUsed : public Event<ReviveUsed> {
public:
    static constexpr bool AnalyticsEvent = true;
};

class ReviveDeclined : public Event<ReviveDeclined> {
public:
    static constexpr bool AnalyticsEvent = true;
};

// A bare signal: the type is the whole message, and a handler that needs level data must have it
// from another event or source.
class LevelSummaryStarted : public Event<LevelSummaryStarted> {};
class LevelSummaryFinished : public Event<LevelSummaryFinished> {};
class RewardPanelRequested : public Event<RewardPanelRequested> {};
class LevelTransitionStarted : public Event<LevelTransitionStarted> {};
class LevelTransitionFinished : public Event<LevelTransitionFinished> {};
class BackToHomeRequested : public Event<BackToHomeRequested> {};
