#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// Removes its object once it has fallen below a height; checks at once and then every interval.
class DestroyIfToLow : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_level", _level);
        v("_timeInterval", _timeInterval);
    }

    void Awake() override;

    float Level() const { return _level; }
    void SetLevel(float level) { _level = level; }
    float TimeInterval() const { return _timeInterval; }
    /// Takes effect from the next wait.
    void SetTimeInterval(float seconds);
    engine::Transform* Transform() const { return _transform.Get(); }
    void SetTransform(engine::Transform* transform) { _transform = transform; }

private:
    engine::Routine CheckHeight();

    float _level = -10;          // world units
    float _timeInterval = 0.5f;  // seconds between checks
    engine::WaitForSeconds _waitForSeconds{0.5f};
    engine::Ref<engine::Transform> _transform;
};
