/*
 * Copies the rotation of a configured object onto its own object at every Update, using transforms
 * looked up once in Awake.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// Keeps its object turned like another one.
class CopyRotation : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_gameObject", _gameObject);
    }

    void Awake() override {
        _transform = &GetTransform();
        // Without a configured object this stays empty and Update leaves the rotation alone.
        if (_gameObject) _gameObjectTransform = &_gameObject->GetTransform();
    }
    void Update() override {
        if (_gameObjectTransform) _transform->SetRotation(_gameObjectTransform->Rotation());
    }

private:
    engine::Ref<engine::SceneObject> _gameObject;
    engine::Ref<engine::Transform> _gameObjectTransform;
    engine::Ref<engine::Transform> _transform;
};
