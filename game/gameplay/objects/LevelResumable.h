#pragma once

/// A component that DisableIfGameEnded switches off at a level's end and that picks its work up again
/// when a revive continues the same level.
class LevelResumable {
public:
    virtual ~LevelResumable() = default;
    /// Called after the component was enabled again by a revive.
    virtual void ResumeLevel() = 0;
};
