#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
MeshCollider::MeshLoader& Loader() {
    static MeshCollider::MeshLoader loader;
    return loader;
}
}  // namespace

void MeshCollider::SetMeshLoader(MeshLoader loader) { Loader() = std::move(loader); }

void MeshCollider::Awake() {
    if (!convex) {
        Log::Warning("[MeshCollider] " + GetSceneObject().Name() +
                     ": only convex mesh colliders are simulated; using the mesh's convex hull");
    }
    Resolve();
}

void MeshCollider::Resolve() {
    if (mesh.empty() || !vertices_.empty()) return;
    if (!Loader() || !Loader()(mesh, vertices_)) {
        Log::Warning("[MeshCollider] " + GetSceneObject().Name() + ": no mesh \"" + mesh + "\" to take a shape from");
        vertices_.clear();
    }
}

void MeshCollider::SetConvex(bool value) { convex = value; }

void MeshCollider::SetMeshPath(std::string path) {
    mesh = std::move(path);
    vertices_.clear();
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
