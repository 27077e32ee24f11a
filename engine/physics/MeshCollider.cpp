/*
 * Gathers a mesh's vertices and scales them into a convex hull shape. Awake and SetMeshPath go
 * through Resolve, which asks the look-ups held in the current EngineContext, while SetVertices
 * bypasses them.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
struct SourceSlot {
    MeshCollider::MeshSource source;
};
MeshCollider::MeshSource& Source() {
    return EngineContext::Current().Get<SourceSlot>().source;
}
}  // namespace

void MeshCollider::SetMeshSource(MeshSource source) {
    Source() = std::move(source);
}

void MeshCollider::Awake() {
    if (!convex) {
        Log::Warning("[MeshCollider] " + GetSceneObject().Name() +
                     ": only convex mesh colliders are simulated; using the mesh's convex hull");
    }
    Resolve();
}

void MeshCollider::Resolve() {
    // Vertices set before Awake win over both look-ups, and resolved_ stops a failed look-up from
    // being repeated and warned about again.
    if (resolved_ || !vertices_.empty()) return;
    resolved_ = true;
    const MeshSource& source = Source();
    if (mesh.empty()) {
        // An object without a mesh gives no warning here, unlike a path that fails; clearing drops
        // anything a failed look-up left behind.
        if (source.ofObject && !source.ofObject(GetSceneObject(), vertices_)) vertices_.clear();
        return;
    }
    if (!source.byPath || !source.byPath(mesh, vertices_)) {
        Log::Warning("[MeshCollider] " + GetSceneObject().Name() + ": no mesh \"" + mesh +
                     "\" to take a shape from");
        vertices_.clear();
    }
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
}

void MeshCollider::SetMeshPath(std::string path) {
    mesh = std::move(path);
    // Resolve returns early on old vertices or a set flag, so both are reset before it runs.
    vertices_.clear();
    resolved_ = false;
    Resolve();
    ShapeChanged();
}

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ShapeChanged();
}

PhysicsShape MeshCollider::MakeShape(const Vector3& scale) const {
    PhysicsShape s;
    s.type = PhysicsShapeType::ConvexHull;
    s.points.reserve(vertices_.size());
    for (const Vector3& v : vertices_) s.points.push_back(Vector3::Scale(v, scale));
    return s;
}

}  // namespace engine
