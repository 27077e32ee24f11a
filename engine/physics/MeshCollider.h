#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// The convex hull of a mesh's vertices (the pieces of a broken object, simple props). The vertices
/// come from SetVertices or from the content path in "mesh", which the mesh loader resolves.
class MeshCollider : public Collider {
public:
    /// Fills `vertices` (object frame) from a mesh content path; false when the path names no mesh.
    using MeshLoader = std::function<bool(const std::string& path, std::vector<Vector3>& vertices)>;

    template <class V>
    void Describe(V& v) {
        v("isTrigger", isTrigger);
        v("convex", convex);
        v("mesh", mesh);
    }

    /// Installed by the module that owns meshes; until then only SetVertices gives a shape.
    static void SetMeshLoader(MeshLoader loader);

    bool Convex() const { return convex; }
    /// Only convex hulls are simulated; a non-convex request is treated as convex with a warning.
    void SetConvex(bool value);
    const std::string& MeshPath() const { return mesh; }
    void SetMeshPath(std::string path);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    PhysicsShape MakeShape(const Vector3& scale) const override;

    void Awake() override;

private:
    void Resolve();

    bool convex = true;
    std::string mesh;  // content path, may be empty
    std::vector<Vector3> vertices_;
};

}  // namespace engine
