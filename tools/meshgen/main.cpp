// meshgen: writes the engine's built-in shapes as glTF 2.0 files into content/meshes, so content can name a
// cube or a sphere by path. Each file's one buffer is a binary file beside it (Cube.gltf, Cube.bin): read as
// it is at load, where an inlined buffer would be parsed as JSON text and decoded from base64 at every start.
// glTF is right-handed with texture rows from the top; the importer mirrors z and flips v, so this writer
// does the inverse and the loaded mesh equals the built-in one.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/MeshPrimitives.h"

namespace {

// The buffer's file, named after the glTF file and beside it: Cube.gltf -> Cube.bin.
std::filesystem::path BufferPath(const std::string& gltfPath) {
    return std::filesystem::path(gltfPath).replace_extension(".bin");
}

template <class T>
void Append(std::vector<uint8_t>& buffer, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    buffer.insert(buffer.end(), bytes, bytes + sizeof(T));
}

bool Write(const engine::Mesh& mesh, const std::string& path) {
    std::vector<uint8_t> buffer;
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.UV();
    const std::vector<uint32_t> indices = mesh.AllTriangles();
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const auto& p : v) {
        const float c[3] = {p.x, p.y, -p.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
            Append(buffer, c[k]);
        }
    }
    const size_t normalOffset = buffer.size();
    for (const auto& q : n) {
        Append(buffer, q.x);
        Append(buffer, q.y);
        Append(buffer, -q.z);
    }
    const size_t uvOffset = buffer.size();
    for (const auto& t : uv) {
        Append(buffer, t.x);
        Append(buffer, 1.0f - t.y);
    }
    const size_t indexOffset = buffer.size();
    for (uint32_t i : indices) Append(buffer, i);

    using nlohmann::json;
    const std::filesystem::path bufferFile = BufferPath(path);
    const size_t count = v.size();
    json views = json::array({
        {{"buffer", 0}, {"byteOffset", 0}, {"byteLength", normalOffset}},
        {{"buffer", 0}, {"byteOffset", normalOffset}, {"byteLength", uvOffset - normalOffset}},
        {{"buffer", 0}, {"byteOffset", uvOffset}, {"byteLength", indexOffset - uvOffset}},
        {{"buffer", 0}, {"byteOffset", indexOffset}, {"byteLength", buffer.size() - indexOffset}},
    });
    json accessors = json::array({
        {{"bufferView", 0},
         {"componentType", 5126},
         {"count", count},
         {"type", "VEC3"},
         {"min", {lo[0], lo[1], lo[2]}},
         {"max", {hi[0], hi[1], hi[2]}}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", 5126}, {"count", count}, {"type", "VEC2"}},
        {{"bufferView", 3}, {"componentType", 5125}, {"count", indices.size()}, {"type", "SCALAR"}},
    });
    json doc = {
        {"asset", {{"version", "2.0"}, {"generator", "splatduel meshgen"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"mesh", 0}}})},
        {"meshes",
         json::array({{{"primitives",
                        json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
                                      {"indices", 3},
                                      {"mode", 4}}})}}})},
        {"buffers", json::array({{{"byteLength", buffer.size()}, {"uri", bufferFile.filename().string()}}})},
        {"bufferViews", views},
        {"accessors", accessors},
    };
    std::ofstream bin(bufferFile, std::ios::binary);
    bin.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    std::ofstream out(path);
    out << doc.dump() << "\n";
    if (!bin || !out) {
        std::fprintf(stderr, "meshgen: cannot write %s or %s\n", path.c_str(), bufferFile.c_str());
        return false;
    }
    std::printf("%s\n%s\n", path.c_str(), bufferFile.c_str());
    return true;
}

/// The capsule with one texture map over its whole surface: u around, v from the bottom pole (0) to the
/// top one (1). The built-in capsule maps each cap and the side to the full square, so paint painted into
/// texture space would show on all three; the enemy's body is painted, so it needs one place per texel.
std::shared_ptr<engine::Mesh> PaintableCapsule() {
    auto mesh = engine::MeshPrimitives::Capsule(24, 8);
    std::vector<engine::Vector2> uv = mesh->UV();
    const auto& v = mesh->Vertices();
    for (size_t i = 0; i < uv.size(); ++i) uv[i].y = (v[i].y + 1) * 0.5f;  // the capsule spans y -1..1
    mesh->SetUV(std::move(uv));
    return mesh;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(SPLAT_CONTENT_DIR) + "/meshes";
    struct Shape {
        const char* file;
        std::function<std::shared_ptr<engine::Mesh>()> make;
    };
    const Shape shapes[] = {
        {"Cube.gltf", [] { return engine::MeshPrimitives::Cube(); }},
        {"Sphere.gltf", [] { return engine::MeshPrimitives::Sphere(16, 12); }},
        {"Capsule.gltf", [] { return PaintableCapsule(); }},
        {"Cylinder.gltf", [] { return engine::MeshPrimitives::Cylinder(16); }},
    };
    bool ok = true;
    for (const Shape& s : shapes) ok = Write(*s.make(), folder + "/" + s.file) && ok;
    return ok ? 0 : 1;
}
