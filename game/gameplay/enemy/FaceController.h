#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Wears exactly one of the enemy's nine face objects: the one asked for, for as long as asked, then
/// the neutral face again.
class FaceController : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_deadXX", _deadXX);
        v("_disgusting", _disgusting);
        v("_happyEvil", _happyEvil);
        v("_mad", _mad);
        v("_neutral", _neutral);
        v("_puking", _puking);
        v("_punched", _punched);
        v("_scared", _scared);
        v("_veryMad", _veryMad);
    }

    void Awake() override;
    void Update() override;

    /// The face object a face value shows (the neutral one for values outside the enumeration).
    engine::SceneObject* FaceObject(Face face) const;

private:
    void OnFaceChanged(const FaceChanged& e);
    void ShowFace(engine::SceneObject* face);

    std::vector<engine::Ref<engine::SceneObject>> _facesList;
    engine::Ref<engine::SceneObject> _deadXX, _disgusting, _happyEvil, _mad, _neutral, _puking, _punched,
        _scared, _veryMad;
    float _counter = 0;  // seconds left of the current face
    bool _isChanged = false;
    EventSubscriptions subscriptions_;
};
