/*
 * Splits an object into separate bodies on its first collision or on a direct Destroy call. Awake
 * gathers the hierarchy's transforms; Destroy hands those with a mesh to MakePiece, which gives
 * each a body, a collider and a height check and moves it out of the object. The emptied object is
 * removed after a delay.
 */
#include "game/gameplay/objects/Destroyable.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/objects/DestroyIfToLow.h"

namespace {
void CollectDepthFirst(engine::Transform& t, std::vector<engine::Ref<engine::Transform>>& out) {
    out.emplace_back(t);
    for (engine::Transform* child : t.Children()) CollectDepthFirst(*child, out);
}

engine::Mesh* MeshOf(const engine::Transform& t) {
    auto* filter = t.GetSceneObject().GetComponent<engine::MeshFilter>();
    return filter ? filter->GetMesh() : nullptr;
}
}  // namespace

void Destroyable::Awake() {
    _transform = &GetTransform();
    // Gathered once, so children added after Awake are not split off.
    CollectDepthFirst(GetTransform(), _transforms);
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void Destroyable::OnCollisionEnter(const engine::Collision&) {
    Destroy();
}

void Destroyable::Destroy() {
    if (isUsed) return;
    // Set before the work starts, so further collisions during the object's remaining lifetime do
    // not split it again.
    isUsed = true;
    // Read once for all pieces; without a body they start from a default Vector3.
    const engine::Vector3 velocity = _rigidbody ? _rigidbody->Velocity() : engine::Vector3();
    // Every piece is set up before any of them wakes, so each height checker starts with the copied values.
    {
        engine::Scene::CreationBatch batch(GetScene());
        for (const engine::Ref<engine::Transform>& piece : _transforms)
            if (piece && MeshOf(*piece)) MakePiece(*piece, velocity);
    }
    GetScene().Destroy(GetSceneObject(), _lifetimeAfterCollsion);
}

void Destroyable::MakePiece(engine::Transform& piece, const engine::Vector3& velocity) {
    engine::SceneObject& object = piece.GetSceneObject();
    if (object.GetComponent<engine::Rigidbody>()) {
        // A mesh on the body's own object cannot become a second body; it stays with the object.
        engine::Log::Warning("[Destroyable] " + object.Name() +
                             " holds the body and a mesh; it is not split off.");
        return;
    }
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->SetVelocity(velocity);
    auto* collider = object.AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetVertices(MeshOf(piece)->Vertices());
    // Moving the piece up beside the object keeps it in the scene when the object is removed.
    piece.SetParent(_transform->Parent(), true);
    auto* heightCheck = object.AddComponent<DestroyIfToLow>();
    // Without a DestroyIfToLow on the object, the piece keeps that component's defaults: level
    // -10, checked every 0.5 seconds.
    if (auto* own = GetComponent<DestroyIfToLow>()) {
        heightCheck->SetLevel(own->Level());
        heightCheck->SetTimeInterval(own->TimeInterval());
    }
}
