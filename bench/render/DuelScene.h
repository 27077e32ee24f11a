#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

namespace bench {

/// A stand-in for a duel's view: a lit ground and back wall, 60 lit meshes in bright colours, a
/// directional light, a tagged main camera, and a fountain holding 200 live particles.
struct DuelScene {
    std::vector<std::shared_ptr<engine::Material>> materials;
    /// lowPoly: 16-segment round shapes (about 9.4k triangles in view) instead of the default
    /// tessellation (about 22k).
    void Build(engine::Scene& scene, bool lowPoly);
};

}  // namespace bench
