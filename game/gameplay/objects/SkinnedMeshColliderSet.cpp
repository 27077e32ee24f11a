/*
 * Bakes the renderer's current pose into a new mesh and passes its vertices to a collider added at
 * start.
 */
#include "game/gameplay/objects/SkinnedMeshColliderSet.h"

#include "engine/scene/SceneObject.h"

void SkinnedMeshColliderSet::Start() {
    rend = GetComponent<engine::SkinnedMeshRenderer>();
    coll = GetSceneObject().AddComponent<engine::MeshCollider>();
    // Baked here too, so the collider has a shape before the first Update.
    BakeIntoCollider();
    if (rend && rend->SharedMesh()) rend->SharedMesh()->MarkDynamic();
}

void SkinnedMeshColliderSet::Update() {
    BakeIntoCollider();
}

void SkinnedMeshColliderSet::BakeIntoCollider() {
    if (!rend || !coll) return;
    auto mesh = std::make_shared<engine::Mesh>();  // the previous pose is released with the old pointer
    rend->BakeMesh(*mesh, true);
    coll->SetVertices(mesh->Vertices());
    baked_ = std::move(mesh);
}
