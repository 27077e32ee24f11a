#pragma once
#include <memory>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A collider that follows an animated, skinned mesh: the current pose is baked into the collider's
/// hull every frame.
class SkinnedMeshColliderSet : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}

    void Start() override;
    void Update() override;

private:
    void BakeIntoCollider();

    engine::Ref<engine::SkinnedMeshRenderer> rend;
    engine::Ref<engine::MeshCollider> coll;
    std::shared_ptr<engine::Mesh> baked_;  // the pose the collider was last given
};
