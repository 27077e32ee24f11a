#pragma once
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// Breaks its object into physical pieces, once: every mesh in its hierarchy becomes a body of its own
/// that keeps the object's velocity and outlives it; the object itself goes a little later. The meshes
/// belong on descendants; the root holds the body.
class Destroyable : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_lifetimeAfterCollsion", _lifetimeAfterCollsion);
    }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Breaks the object up; later calls do nothing.
    void Destroy();
    bool IsUsed() const { return isUsed; }

private:
    void MakePiece(engine::Transform& piece, const engine::Vector3& velocity);

    engine::Ref<engine::Transform> _transform;
    std::vector<engine::Ref<engine::Transform>> _transforms;  // own first, then descendants depth first
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _lifetimeAfterCollsion = 1;  // seconds from break-up to removal of the object itself
    bool isUsed = false;
};
