#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

/// Built-in shapes, each a new mesh with normals and texture coordinates, centred on the origin.
namespace MeshPrimitives {
/// 1 x 1 x 1 box; each face has its own four vertices and uv 0..1.
std::shared_ptr<Mesh> Cube();
/// Diameter 1.
std::shared_ptr<Mesh> Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
/// Height 2 (tip to tip), radius 0.5, along y.
std::shared_ptr<Mesh> Capsule(int segments = 24, int capRings = 8);
/// Height 2, radius 0.5, along y, with caps.
std::shared_ptr<Mesh> Cylinder(int segments = 24);
/// 10 x 10 in the xz plane facing +y, 10 x 10 cells.
std::shared_ptr<Mesh> Plane();
/// 1 x 1 in the xy plane facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> Quad();
}  // namespace MeshPrimitives

}  // namespace engine
