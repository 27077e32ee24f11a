// Mesh::Load: glTF 2.0 through tinygltf. glTF is right-handed; the engine is left-handed, so z is negated
// (positions, normals, bind poses). Mirroring also turns glTF's counter-clockwise front faces into the
// engine's clockwise ones, so index order is kept. Texture rows start at the bottom here: v = 1 - v.
#include <tiny_gltf.h>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

/// Reads accessor element i as up to 4 floats (normalised integers are scaled to 0..1).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, std::vector<std::array<float, 4>>& out) {
    // Every index, offset, stride and count is checked against the real sizes before a byte is read.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const tinygltf::Accessor& a = model.accessors[accessorIndex];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
    const std::vector<unsigned char>& bytes = model.buffers[view.buffer].data;
    int comps = tinygltf::GetNumComponentsInType(a.type);
    int compSize = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (comps <= 0 || compSize <= 0) return false;
    const size_t element = static_cast<size_t>(comps) * static_cast<size_t>(compSize);
    size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element || view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset ||
        a.byteOffset > view.byteLength)
        return false;
    const size_t room = view.byteLength - a.byteOffset;
    if (a.count > 0 && (room < element || a.count - 1 > (room - element) / stride)) return false;
    const unsigned char* base = bytes.data() + view.byteOffset + a.byteOffset;
    out.assign(a.count, {0, 0, 0, 0});
    for (size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < comps && c < 4; ++c) {
            const unsigned char* p = base + i * stride + c * compSize;
            float v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = a.normalized ? *p / 255.0f : *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = a.normalized ? s / 65535.0f : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, p, 4);
                    v = static_cast<float>(s);
                    break;
                }
                default:
                    return false;
            }
            out[i][c] = v;
        }
    return true;
}

int Attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

Matrix4x4 MirrorZ(const Matrix4x4& m) {
    Matrix4x4 s = Matrix4x4::Scale({1, 1, -1});
    return s * m * s;
}

// The files a glTF names (buffers, images) are read only from inside the content folder; one outside
// is found, then refused when read, so the message says why.
std::string UnexpandedPath(const std::string& path, void*) {
    return path;
}
bool ContainedReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
                            void* user) {
    if (ContentFolder::Contains(ContentFolder::Path(), file)) return tinygltf::ReadWholeFile(out, err, file, user);
    if (err) *err += "\"" + file + "\" leads outside the content folder; refused\n";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "a mesh never writes files\n";
    return false;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Load(const std::string& path) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&tinygltf::FileExists, &UnexpandedPath, &ContainedReadWholeFile, &NoWrite, nullptr});
    std::string err, warn;
    bool binary = path.size() > 4 && path.substr(path.size() - 4) == ".glb";
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                     : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok || model.meshes.empty()) {
        Log::Error("[Mesh] Cannot load " + path + ": " + (err.empty() ? "no mesh in the file" : err));
        return nullptr;
    }
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::vector<uint32_t>> subMeshes;
    for (const tinygltf::Primitive& prim : model.meshes[0].primitives) {
        if (prim.mode != TINYGLTF_MODE_TRIANGLES) continue;
        std::vector<std::array<float, 4>> pos, nrm, uv, col, joints, wts, idx;
        if (!ReadFloats(model, Attribute(prim, "POSITION"), pos)) continue;
        ReadFloats(model, Attribute(prim, "NORMAL"), nrm);
        ReadFloats(model, Attribute(prim, "TEXCOORD_0"), uv);
        bool hasColor = ReadFloats(model, Attribute(prim, "COLOR_0"), col);
        bool skinned = ReadFloats(model, Attribute(prim, "JOINTS_0"), joints) &&
                       ReadFloats(model, Attribute(prim, "WEIGHTS_0"), wts);
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            positions.push_back({pos[i][0], pos[i][1], -pos[i][2]});
            normals.push_back(i < nrm.size() ? Vector3(nrm[i][0], nrm[i][1], -nrm[i][2]) : Vector3(0, 1, 0));
            uvs.push_back(i < uv.size() ? Vector2(uv[i][0], 1 - uv[i][1]) : Vector2());
            colors.push_back(hasColor && i < col.size() ? Color(col[i][0], col[i][1], col[i][2], col[i][3])
                                                        : Color::White());
            BoneWeight w;
            if (skinned && i < joints.size())
                for (int k = 0; k < 4; ++k) {
                    w.boneIndex[k] = static_cast<int>(joints[i][k]);
                    w.weight[k] = wts[i][k];
                }
            weights.push_back(w);
        }
        std::vector<uint32_t> indices;
        if (ReadFloats(model, prim.indices, idx)) {
            for (auto& v : idx) {
                // An index past the primitive's vertices would make every draw read past the buffer.
                if (!(v[0] >= 0 && v[0] < static_cast<float>(pos.size()))) {
                    Log::Error("[Mesh] " + path + ": primitive " + std::to_string(subMeshes.size()) + " has index " +
                               std::to_string(static_cast<long long>(v[0])) + " past its " +
                               std::to_string(pos.size()) + " vertices");
                    return nullptr;
                }
                indices.push_back(base + static_cast<uint32_t>(v[0]));
            }
        } else {
            for (uint32_t i = 0; i < pos.size(); ++i) indices.push_back(base + i);
        }
        subMeshes.push_back(std::move(indices));
    }
    if (subMeshes.empty()) {
        Log::Error("[Mesh] " + path + ": no triangle primitives");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(model.meshes[0].name.empty() ? path : model.meshes[0].name);
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
        mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    if (!model.skins.empty()) {
        std::vector<std::array<float, 4>> ibm;
        const tinygltf::Skin& skin = model.skins[0];
        std::vector<Matrix4x4> poses(skin.joints.size());
        if (skin.inverseBindMatrices >= 0) {
            const tinygltf::Accessor& a = model.accessors[skin.inverseBindMatrices];
            const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
            const unsigned char* data =
                model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset;
            for (size_t j = 0; j < poses.size() && j < a.count; ++j) {
                std::memcpy(poses[j].m.data(), data + j * 64, 64);  // column-major, as ours
                poses[j] = MirrorZ(poses[j]);
            }
        }
        mesh->SetBoneWeights(std::move(weights));
        mesh->SetBindposes(std::move(poses));
    }
    return mesh;
}

}  // namespace engine
