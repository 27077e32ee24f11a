#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"

/// Publishes its object's world position in a shared variable every frame (the enemy's hand).
class SetVector3VariableInEditMode : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_variable", _variable);
    }

    void Start() override;
    void Update() override;

private:
    engine::Ref<Vector3Variable> _variable;
};
