#pragma once
#include "engine/scene/Component.h"

/// A trigger volume that removes whatever enters it, with everything below that object.
class DestroyEverything : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}

    void OnTriggerEnter(engine::Collider& other) override { DestroyTree(other); }
    void OnTriggerStay(engine::Collider& other) override { DestroyTree(other); }

private:
    void DestroyTree(engine::Collider& other);
};
