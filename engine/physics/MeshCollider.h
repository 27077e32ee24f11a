#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// The convex hull of a mesh's vertices (the pieces of a broken object, simple props). The vertices
/// come from SetVertices, else from the content path in "mesh", else from the object's own mesh; the
/// module that owns meshes installs the two look-ups (physics knows no mesh class).
class MeshCollider : public Collider {
public:
    struct MeshSource {
        /// Fills `vertices` (object frame) from a mesh content path; false when the path names no mesh.
        std::function<bool(const std::string& path, std::vector<Vector3>& vertices)> byPath;
        /// Fills `vertices` from the mesh the object itself shows; false when it has none.
        std::function<bool(const SceneObject& object, std::vector<Vector3>& vertices)> ofObject;
    };

    template <class V>
    void Describe(V& v) {
        v("isTrigger", isTrigger);
        v("convex", convex);
        v("mesh", mesh);
    }

    /// Installed by the module that owns meshes; until then only SetVertices gives a shape.
    static void SetMeshSource(MeshSource source);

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
    bool resolved_ = false;  // the sources were asked once for the current path
};

}  // namespace engine
