#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// Puts its object on the layer of another one before the first frame.
class SetLayer : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_originObject", _originObject);
    }

    void Start() override {
        if (_originObject) GetSceneObject().SetLayer(_originObject->Layer());
    }

private:
    engine::Ref<engine::SceneObject> _originObject;
};
