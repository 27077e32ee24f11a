#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/enemy/FaceDriver.h"

/// Cycles the enemy's face through the faces of its state: idle faces for ever, a throwing face for a
/// while, the faces of being hit for a while, then idle again; at the level end a final face.
class FaceStateInterpreter : public FaceDriver {
public:
    enum class FaceState { Idle = 0, Throwing = 1, Hit = 2 };

    template <class V>
    void Describe(V& v) {
        v("_idleFaces", _idleFaces);
        v("_throwingFaces", _throwingFaces);
        v("_hitFaces", _hitFaces);
        v("_defaultShowingTime", _defaultShowingTime);
    }

    void Awake() override;

    /// Replaces the running face cycle with one over `faces`.
    void TriggerState(FaceState state, const std::vector<Face>& faces, float time, float changeTime);

private:
    void OnLevelStarted(const LevelStarted&);
    void OnEnemyThrowsObject(const EnemyThrowsObject&);
    void OnEnemyGotHit(const EnemyGotHit& e);
    void OnLevelFinished(const LevelFinished& e);
    void StopFaceRoutine();
    void TriggerIdle();
    engine::Routine FaceRoutine(std::vector<Face> faces, float time, float changeTime);

    std::vector<Face> _idleFaces{Face::Neutral, Face::Mad, Face::VeryMad, Face::Scared};
    std::vector<Face> _throwingFaces{Face::HappyEvil};
    std::vector<Face> _hitFaces{Face::Disgusting, Face::Punched, Face::Puking};
    engine::RoutineHandle faceRoutine_;
    EventSubscriptions subscriptions_;
};
