#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/servers/PhysicsServer.h"

namespace engine {

class Rigidbody;

/// A collision shape on a scene object. It belongs to the nearest Rigidbody on its object or an
/// ancestor; without one it is a static collider. A trigger reports overlaps (OnTriggerEnter/Stay/Exit)
/// and never pushes. Sizes follow the object's world scale.
class Collider : public Component {
public:
    template <class V>
    void Describe(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
    }

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    /// Offset of the shape in the object's local (unscaled) frame.
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    /// The body this collider is part of (nullptr for static colliders, or before the world saw it).
    Rigidbody* AttachedRigidbody() const;

    /// The shape in its object's frame, centred on the origin, sizes multiplied by `scale`.
    virtual PhysicsShape MakeShape(const Vector3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Tells the world the shape must be rebuilt.
    void ShapeChanged();

    bool isTrigger = false;
    Vector3 center;

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> attached_;
    bool registered_ = false;
};

}  // namespace engine
