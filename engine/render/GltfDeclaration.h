#pragma once
#include <string>

namespace engine {

/// Why a glTF file is refused: what was found and, where it helps, what is supported.
struct GltfRefusal {
    std::string text;
};

/// What a glTF file declares, read from its JSON (or a .glb file's JSON chunk) before tinygltf, which
/// stops at the first thing it cannot parse: glTF 1.0, required compression and other required
/// extensions, and the kind of every member the importer reads. Throws GltfRefusal.
class GltfDeclaration {
public:
    static void Check(const std::string& path);
};

}  // namespace engine
