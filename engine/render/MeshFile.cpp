// Mesh::Load and Model::Load: glTF 2.0 through tinygltf. glTF is right-handed; the engine is left-handed, so
// z is negated (positions, normals, bind poses). Mirroring also turns glTF's counter-clockwise front faces
// into the engine's clockwise ones, so index order is kept. Texture rows start at the bottom here: v = 1 - v.
//
// Mesh::Load reads every mesh the file's scene places: each node's world transform is baked into its
// mesh's vertices and every triangle primitive becomes one sub-mesh, so a model exported as several parts
// arrives whole. Model::Load keeps the parts apart instead: the node tree with each node's own transform,
// and each mesh once, in its node's space, with the materials its primitives name. What the engine cannot
// draw (glTF 1.0, compressed buffers, points and lines) and data that does not fit its own declarations
// refuse the file with a message naming what was found.
#include <tiny_gltf.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/GltfDeclaration.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"

namespace engine {

namespace {

using Element = std::array<float, 16>;

using Refused = GltfRefusal;

// Mirroring on both sides re-expresses a transform in the flipped axes: a translation of (1, 2, 3)
// becomes (1, 2, -3), while entries with z in both row and column, or in neither, keep their sign.
Matrix4x4 MirrorZ(const Matrix4x4& m) {
    Matrix4x4 s = Matrix4x4::Scale({1, 1, -1});
    return s * m * s;
}

// Reads one component as a float. The caller has already made sure that the bytes exist and the
// type is a known one. memcpy is used because buffer data need not be aligned for the wider types.
float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            auto v = static_cast<int8_t>(*p);
            // A signed byte has one more negative value than positive: -128 / 127 is about -1.008,
            // so it is clamped to -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        // Unsigned int is the one known type left at this point; others are refused before
        // decoding.
        default: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
    }
}

bool KnownComponent(int type) {
    return type == TINYGLTF_COMPONENT_TYPE_FLOAT || type == TINYGLTF_COMPONENT_TYPE_BYTE ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_SHORT ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

/// Reads accessors with every index, offset, stride and count checked against the real sizes before a
/// byte is read; sparse accessors get their substitutions applied.
class AccessorReader {
public:
    explicit AccessorReader(const tinygltf::Model& model) : model_(model) {}

    // Returns one Element per accessor entry, holding its components in order and zeros in the
    // unused slots. The role serves the messages, so that a refusal says which attribute or index
    // list was at fault.
    std::vector<Element> Read(int index, const std::string& role) const {
        if (index < 0 || index >= static_cast<int>(model_.accessors.size()))
            throw Refused{role + " names accessor " + std::to_string(index) +
                          ", which the file does not have"};
        const tinygltf::Accessor& a = model_.accessors[index];
        const std::string name = "accessor " + std::to_string(index) + " (" + role + ")";
        const int comps = tinygltf::GetNumComponentsInType(a.type);
        // An Element holds 16 floats, enough for a 4x4 matrix; the upper limit keeps Decode inside
        // it.
        if (comps <= 0 || comps > 16 || !KnownComponent(a.componentType))
            throw Refused{name + " has an unknown type or component type"};
        // Zeros are the base when an accessor has no buffer view, which lets a sparse accessor
        // list just the elements that differ.
        std::vector<Element> out(a.count, Element{});
        if (a.bufferView >= 0) {
            // Bytes has to come before Stride, which indexes the buffer views without a check of
            // its own.
            const unsigned char* base =
                Bytes(a.bufferView, a.byteOffset, a.count, comps, a.componentType, name);
            const size_t stride = Stride(a.bufferView, comps, a.componentType);
            for (size_t i = 0; i < a.count; ++i) Decode(base + i * stride, comps, a, out[i]);
        }
        // Substitutions overwrite decoded elements, so they come after the plain read and before
        // the finiteness check, which then covers them too.
        if (a.sparse.isSparse) ApplySparse(a, comps, name, out);
        for (size_t i = 0; i < out.size(); ++i)
            for (int c = 0; c < comps; ++c)
                if (!std::isfinite(out[i][c]))
                    throw Refused{name + " has a value that is not a finite number at element " +
                                  std::to_string(i)};
        return out;
    }

private:
    static size_t ElementSize(int comps, int componentType) {
        return static_cast<size_t>(comps) *
               static_cast<size_t>(tinygltf::GetComponentSizeInBytes(componentType));
    }
    size_t Stride(int view, int comps, int componentType) const {
        // A stride of 0 means tightly packed: three floats per element give 12.
        size_t stride = model_.bufferViews[view].byteStride;
        return stride ? stride : ElementSize(comps, componentType);
    }
    // The first byte of `count` elements at `offset` in buffer view `view`, refused when they do not fit.
    const unsigned char* Bytes(int view, size_t offset, size_t count, int comps, int componentType,
                               const std::string& name) const {
        if (view < 0 || view >= static_cast<int>(model_.bufferViews.size()))
            throw Refused{name + " names buffer view " + std::to_string(view) +
                          ", which the file does not have"};
        const tinygltf::BufferView& v = model_.bufferViews[view];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(model_.buffers.size()))
            throw Refused{name + " lies in a buffer the file does not have"};
        const std::vector<unsigned char>& bytes = model_.buffers[v.buffer].data;
        const size_t element = ElementSize(comps, componentType);
        const size_t stride = Stride(view, comps, componentType);
        // Each subtraction is guarded by the comparison before it, so the unsigned arithmetic
        // cannot wrap. With a 48-byte view, offset 0, 12-byte elements and a stride of 16, (48 - 0
        // - 12) / 16 = 2, so count - 1 may be at most 2 and three elements fit. The last element
        // needs just its own bytes, not a full stride.
        const bool fits = stride >= element && v.byteOffset <= bytes.size() &&
                          v.byteLength <= bytes.size() - v.byteOffset && offset <= v.byteLength &&
                          (count == 0 || (v.byteLength - offset >= element &&
                                          count - 1 <= (v.byteLength - offset - element) / stride));
        if (!fits)
            throw Refused{name + ": " + std::to_string(count) + " elements do not fit in buffer view " +
                          std::to_string(view) + " (" + std::to_string(v.byteLength) + " bytes)"};
        return bytes.data() + v.byteOffset + offset;
    }
    static void Decode(const unsigned char* p, int comps, const tinygltf::Accessor& a, Element& out) {
        const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        for (int c = 0; c < comps; ++c) out[c] = Component(p + c * size, a.componentType, a.normalized);
    }
    // Overwrites single elements of the decoded list. Indices and values are two parallel arrays,
    // each with its own buffer view, offset and stride; entry i of one belongs to entry i of the
    // other.
    void ApplySparse(const tinygltf::Accessor& a, int comps, const std::string& name,
                     std::vector<Element>& out) const {
        const auto& s = a.sparse;
        const int indexType = s.indices.componentType;
        // Signed and float index types are refused as well, so an index cannot come out negative
        // before it is used as a subscript.
        if (s.count < 0 || (indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                            indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                            indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
            throw Refused{name + " has sparse indices of an unknown type"};
        const size_t count = static_cast<size_t>(s.count);
        const unsigned char* indices =
            Bytes(s.indices.bufferView, s.indices.byteOffset, count, 1, indexType, name);
        const unsigned char* values =
            Bytes(s.values.bufferView, s.values.byteOffset, count, comps, a.componentType, name);
        const size_t indexStride = Stride(s.indices.bufferView, 1, indexType);
        const size_t valueStride = Stride(s.values.bufferView, comps, a.componentType);
        for (size_t i = 0; i < count; ++i) {
            const float at = Component(indices + i * indexStride, indexType, false);
            if (!(at < static_cast<float>(out.size())))
                throw Refused{name + " has sparse index " + std::to_string(static_cast<long long>(at)) +
                              " past its " + std::to_string(out.size()) + " elements"};
            Decode(values + i * valueStride, comps, a, out[static_cast<size_t>(at)]);
        }
    }

    const tinygltf::Model& model_;
};

// Names a mode that draws no triangles. nullptr covers both the triangle modes and unknown
// numbers, which AddPrimitive tells apart afterwards.
const char* LineMode(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS:
            return "points";
        case TINYGLTF_MODE_LINE:
            return "lines";
        case TINYGLTF_MODE_LINE_LOOP:
            return "a line loop";
        case TINYGLTF_MODE_LINE_STRIP:
            return "a line strip";
        default:
            return nullptr;
    }
}

// Triangle lists from a primitive's vertex order in any of glTF's three triangle modes.
std::vector<uint32_t> Triangles(int mode, const std::vector<uint32_t>& order) {
    // Leftover indices that do not complete a triangle are dropped: 7 become 6.
    if (mode == TINYGLTF_MODE_TRIANGLES) return {order.begin(), order.begin() + order.size() / 3 * 3};
    std::vector<uint32_t> out;
    // Strips and fans yield one triangle for each vertex after the second. In a strip every other
    // triangle has its first two corners swapped to keep the winding: order 0, 1, 2, 3 gives (0,
    // 1, 2) and (2, 1, 3).
    for (size_t i = 0; i + 2 < order.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
            out.insert(out.end(), {order[0], order[i + 1], order[i + 2]});
        else if (i % 2 == 0)
            out.insert(out.end(), {order[i], order[i + 1], order[i + 2]});
        else
            out.insert(out.end(), {order[i + 1], order[i], order[i + 2]});
    }
    return out;
}

// A 16-entry matrix wins over separate translation, rotation and scale; without one, an absent
// rotation means no turn and an absent scale means 1. The result is still in glTF's axes, and the
// callers mirror z themselves.
Matrix4x4 LocalMatrix(const tinygltf::Node& node) {
    Matrix4x4 m;
    if (node.matrix.size() == 16) {
        for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(node.matrix[i]);  // column-major, as ours
        return m;
    }
    Vector3 t, s(1, 1, 1);
    Quaternion r(0, 0, 0, 1);
    if (node.translation.size() == 3)
        t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
    if (node.scale.size() == 3) s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
    if (node.rotation.size() == 4)
        r = {float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]),
             float(node.rotation[3])};
    return Matrix4x4::TRS(t, r, s);
}

/// Gathers every placed primitive into one vertex list with one sub-mesh per primitive.
class MeshBuilder {
public:
    explicit MeshBuilder(const tinygltf::Model& model) : model_(model), reader_(model) {}

    // Walks the node tree from the scene's roots, accumulating world transforms, so meshes that no
    // node of the chosen scene reaches are left out.
    void AddScene() {
        std::vector<int> roots;
        if (!model_.scenes.empty()) {
            // A missing or out-of-range default scene falls back to the first.
            int scene =
                model_.defaultScene >= 0 && model_.defaultScene < static_cast<int>(model_.scenes.size())
                    ? model_.defaultScene
                    : 0;
            roots = model_.scenes[scene].nodes;
        } else {
            // Without scenes the roots are the nodes that no node lists as a child.
            std::set<int> children;
            for (const auto& n : model_.nodes) children.insert(n.children.begin(), n.children.end());
            for (int i = 0; i < static_cast<int>(model_.nodes.size()); ++i)
                if (!children.count(i)) roots.push_back(i);
        }
        for (int root : roots) AddNode(root, Matrix4x4::Identity());
        if (model_.nodes.empty())  // a file of bare meshes: each at the origin
            for (int i = 0; i < static_cast<int>(model_.meshes.size()); ++i)
                AddMesh(i, Matrix4x4::Identity());
    }

    // An index outside the list, such as the -1 from SkinOfMesh, is not an error: skinned_ stays
    // false and Build then passes on no bone data.
    void AddSkin(int index = 0) {
        if (index < 0 || index >= static_cast<int>(model_.skins.size())) return;
        const tinygltf::Skin& skin = model_.skins[index];
        std::vector<Matrix4x4> poses(skin.joints.size());
        // The matrices are optional; there is one pose per joint either way, and surplus matrices
        // are ignored.
        if (skin.inverseBindMatrices >= 0) {
            std::vector<Element> ibm = reader_.Read(skin.inverseBindMatrices,
                                                    "inverse bind matrices of skin " + std::to_string(index));
            for (size_t j = 0; j < poses.size() && j < ibm.size(); ++j) {
                std::memcpy(poses[j].m.data(), ibm[j].data(), 64);  // column-major, as ours
                poses[j] = MirrorZ(poses[j]);
            }
        }
        skinned_ = true;
        bindposes_ = std::move(poses);
    }

    /// One glTF mesh on its own, in its node's space.
    void AddOwnMesh(int index) { AddMesh(index, Matrix4x4::Identity()); }

    /// The glTF material of every sub-mesh so far (-1 for none).
    const std::vector<int>& SubMeshMaterials() const { return materials_; }
    /// Whether each sub-mesh's vertices carry their own colours (COLOR_0).
    const std::vector<bool>& SubMeshColoured() const { return coloured_; }

    // Moves the gathered streams out, so a builder serves one Build. The lists behind
    // SubMeshMaterials and SubMeshColoured stay, and ReadMeshes reads them afterwards.
    std::shared_ptr<Mesh> Build(const std::string& name) {
        if (subMeshes_.empty())
            throw Refused{
                "no triangle primitives; supported: primitives of mode triangles, triangle strip or fan"};
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        // Vertices go in first because SetTriangles rejects indices beyond the current vertex
        // count; the other way round, each non-empty list would be refused.
        mesh->SetVertices(std::move(positions_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetUV(std::move(uvs_));
        mesh->SetColors(std::move(colors_));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes_.size()));
        for (size_t i = 0; i < subMeshes_.size(); ++i)
            mesh->SetTriangles(std::move(subMeshes_[i]), static_cast<int>(i));
        if (skinned_) {
            mesh->SetBoneWeights(std::move(weights_));
            mesh->SetBindposes(std::move(bindposes_));
        }
        return mesh;
    }

private:
    // visited_ is shared by all roots, so a node reached twice is refused, whether through a cycle
    // or through two parents; without that a cycle would recurse without end. The range test comes
    // first, so a bad index is not inserted.
    void AddNode(int index, const Matrix4x4& parent) {
        if (index < 0 || index >= static_cast<int>(model_.nodes.size()) || !visited_.insert(index).second)
            throw Refused{"node " + std::to_string(index) + " is missing or placed twice in the hierarchy"};
        const tinygltf::Node& node = model_.nodes[index];
        // The parent stands on the left, so a vertex goes through the node's own transform first
        // and then up through its ancestors.
        const Matrix4x4 world = parent * LocalMatrix(node);
        // A skinned mesh follows its joints, not the node that holds it.
        if (node.mesh >= 0) AddMesh(node.mesh, node.skin >= 0 ? Matrix4x4::Identity() : world);
        for (int child : node.children) AddNode(child, world);
    }

    // Several nodes may place the same mesh; each placement appends its own transformed copy and
    // its own sub-meshes.
    void AddMesh(int index, const Matrix4x4& world) {
        if (index >= static_cast<int>(model_.meshes.size()))
            throw Refused{"a node names mesh " + std::to_string(index) + ", which the file does not have"};
        const auto& prims = model_.meshes[index].primitives;
        for (size_t p = 0; p < prims.size(); ++p)
            AddPrimitive(prims[p], "mesh " + std::to_string(index) + ", primitive " + std::to_string(p),
                         world);
    }

    // An absent attribute gives an empty list, which the per-vertex loop in AddPrimitive turns
    // into defaults.
    std::vector<Element> Optional(const tinygltf::Primitive& prim, const char* attribute,
                                  const std::string& where) {
        auto it = prim.attributes.find(attribute);
        if (it == prim.attributes.end()) return {};
        return reader_.Read(it->second, std::string(attribute) + " of " + where);
    }

    // TEXCOORD_1 without TEXCOORD_0 and the like: a file whose sets do not count up from 0 was written
    // against a different reading of its attributes than ours.
    static void CheckAttributeSets(const tinygltf::Primitive& prim, const std::string& where) {
        for (const auto& [name, accessor] : prim.attributes) {
            const size_t underscore = name.rfind('_');
            // Names without an underscore, such as POSITION, have no set number, and a leading
            // underscore marks an application's own attribute.
            if (underscore == std::string::npos || name[0] == '_') continue;
            const std::string set = name.substr(0, underscore), number = name.substr(underscore + 1);
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
                number == "0")
                continue;
            // TEXCOORD_2 asks for TEXCOORD_1, which on its own turn asks for TEXCOORD_0, so one
            // step back per name covers the whole chain.
            const std::string before = set + "_" + std::to_string(std::stoul(number) - 1);
            if (!prim.attributes.count(before))
                throw Refused{where + " has " + name + " without " + before +
                              "; glTF 2.0 numbers attribute sets from 0 without gaps"};
        }
    }

    // Appends one primitive as one sub-mesh. The per-vertex streams all grow by the same count,
    // with defaults filling the gaps, so an index means the same vertex in each of them. A refusal
    // midway leaves the builder half filled, but the exception also ends the load, so no mesh is
    // built from it.
    void AddPrimitive(const tinygltf::Primitive& prim, const std::string& where, const Matrix4x4& world) {
        CheckAttributeSets(prim, where);
        // A material of -1 means none and passes this test.
        if (prim.material >= static_cast<int>(model_.materials.size()))
            throw Refused{where + " names material " + std::to_string(prim.material) +
                          ", which the file does not have"};
        if (const char* lines = LineMode(prim.mode))
            throw Refused{where + " draws " + lines + "; supported: triangles, triangle strips and fans"};
        if (prim.mode < TINYGLTF_MODE_TRIANGLES || prim.mode > TINYGLTF_MODE_TRIANGLE_FAN)
            throw Refused{where + " has unknown mode " + std::to_string(prim.mode)};
        auto posIt = prim.attributes.find("POSITION");
        if (posIt == prim.attributes.end()) throw Refused{where + " has no POSITION"};
        const std::vector<Element> pos = reader_.Read(posIt->second, "POSITION of " + where);
        const std::vector<Element> nrm = Optional(prim, "NORMAL", where),
                                   uv = Optional(prim, "TEXCOORD_0", where),
                                   col = Optional(prim, "COLOR_0", where),
                                   joints = Optional(prim, "JOINTS_0", where),
                                   wts = Optional(prim, "WEIGHTS_0", where);
        // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale
        // (2, 1, 1) a normal's x is halved, not doubled, before it is renormalised.
        const Matrix4x4 normalMatrix = world.Inverse().Transpose();
        // Taken before this primitive's vertices are appended, because its indices are shifted by
        // this amount further down.
        const uint32_t base = static_cast<uint32_t>(positions_.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            Vector3 p = world.MultiplyPoint3x4({pos[i][0], pos[i][1], pos[i][2]});
            // z flips after the world transform, since node transforms are written in glTF's axes.
            positions_.push_back({p.x, p.y, -p.z});
            Vector3 n = i < nrm.size()
                            ? normalMatrix.MultiplyVector({nrm[i][0], nrm[i][1], nrm[i][2]}).Normalized()
                            : Vector3(0, 1, 0);
            normals_.push_back({n.x, n.y, -n.z});
            // The flip turns a v of 0.25 into 0.75.
            uvs_.push_back(i < uv.size() ? Vector2(uv[i][0], 1 - uv[i][1]) : Vector2());
            // A three-component colour leaves the fourth slot at 0, which would become an alpha of
            // 0, so alpha is taken just from four-component data.
            const bool rgba =
                i < col.size() && model_.accessors[prim.attributes.at("COLOR_0")].type == TINYGLTF_TYPE_VEC4;
            colors_.push_back(i < col.size() ? Color(col[i][0], col[i][1], col[i][2], rgba ? col[i][3] : 1.0f)
                                             : Color::White());
            BoneWeight w;
            // Both streams are required; otherwise the vertex keeps BoneWeight's default of full
            // weight on bone 0.
            if (i < joints.size() && i < wts.size())
                for (int k = 0; k < 4; ++k) {
                    w.boneIndex[k] = static_cast<int>(joints[i][k]);
                    w.weight[k] = wts[i][k];
                }
            // Pushed for unskinned primitives too, which keeps weights_ in step with positions_
            // when skinned and rigid parts are mixed.
            weights_.push_back(w);
        }
        std::vector<uint32_t> order;
        if (prim.indices >= 0) {
            const std::string name =
                "accessor " + std::to_string(prim.indices) + " (indices of " + where + ")";
            for (const Element& v : reader_.Read(prim.indices, "indices of " + where)) {
                // An index past the primitive's vertices would make every draw read past the buffer.
                if (!(v[0] >= 0 && v[0] < static_cast<float>(pos.size())))
                    throw Refused{name + " has index " + std::to_string(static_cast<long long>(v[0])) +
                                  " past its " + std::to_string(pos.size()) + " vertices"};
                order.push_back(static_cast<uint32_t>(v[0]));
            }
        } else {
            for (uint32_t i = 0; i < pos.size(); ++i) order.push_back(i);
        }
        std::vector<uint32_t> triangles = Triangles(prim.mode, order);
        const bool mirrored = Determinant3(world) < 0;  // a mirroring node turns the faces inside out
        // Swapping two corners reverses the winding and so undoes the mirror: (0, 1, 2) becomes
        // (0, 2, 1). This relies on Triangles having turned strips and fans into plain triples.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            if (mirrored) std::swap(triangles[t + 1], triangles[t + 2]);
        // Turns indices within the primitive into indices of the combined vertex list: if 24
        // vertices came before, index 0 becomes 24.
        for (uint32_t& i : triangles) i += base;
        subMeshes_.push_back(std::move(triangles));
        materials_.push_back(prim.material);
        coloured_.push_back(!col.empty());
    }

    static float Determinant3(const Matrix4x4& m) {
        const auto& a = m.m;  // column-major: a[0..2], a[4..6], a[8..10] are the axes
        // A scale of (-1, 1, 1) gives -1, while two mirrored axes cancel out to a positive value.
        return a[0] * (a[5] * a[10] - a[6] * a[9]) - a[4] * (a[1] * a[10] - a[2] * a[9]) +
               a[8] * (a[1] * a[6] - a[2] * a[5]);
    }

    // Held by reference, so the parsed file has to outlive the builder.
    const tinygltf::Model& model_;
    AccessorReader reader_;
    std::set<int> visited_;
    std::vector<Vector3> positions_, normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> weights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    std::vector<int> materials_;
    std::vector<bool> coloured_;
    bool skinned_ = false;
};

// The files a glTF names (buffers, images) are read only from inside the content folder; one outside
// is found, then refused when read, so the message says why.
std::string UnexpandedPath(const std::string& path, void*) {
    // Returned unchanged, so ~ and environment variables in a file name are not expanded.
    return path;
}
bool ContainedReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
                            void* user) {
    // tinygltf reads the glTF itself and its external buffers and images through this callback, so
    // the containment test applies to each of them.
    if (ContentFolder::Contains(ContentFolder::Path(), file))
        return tinygltf::ReadWholeFile(out, err, file, user);
    if (err) *err += "\"" + file + "\" leads outside the content folder; refused\n";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "a mesh never writes files\n";
    return false;
}

// tinygltf hands every picture over undecoded: ours decodes it, with messages of its own.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    // Keeps the still-encoded picture bytes where decoded pixels would normally be; DecodeImages
    // turns them into textures later. Returning true tells tinygltf that the image was handled.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// Every picture of the file, decoded; a picture outside the content folder, missing or not a PNG or
// JPEG refuses the file by its image number.
std::vector<std::shared_ptr<Texture2D>> DecodeImages(const tinygltf::Model& model, const std::string& path) {
    // Entry i belongs to image i of the file: a bad image refuses the file rather than being
    // skipped, and MaterialFor relies on that numbering.
    std::vector<std::shared_ptr<Texture2D>> out;
    for (size_t i = 0; i < model.images.size(); ++i) {
        const tinygltf::Image& image = model.images[i];
        const std::string name =
            "image " + std::to_string(i) +
            (image.uri.empty() || image.uri.rfind("data:", 0) == 0 ? std::string(" (embedded)")
                                                                   : " (\"" + image.uri + "\")");
        std::string problem;
        // Just images named by a file path need resolving beside the glTF; an empty URI or a data:
        // URI means the bytes are embedded.
        if (!image.uri.empty() && image.uri.rfind("data:", 0) != 0 &&
            ContentFolder::ResolveBeside(path, image.uri, problem).empty())
            throw Refused{name + ": " + problem + "; refused"};
        // Loading can succeed without an image's bytes, so their absence is tested here, before
        // decoding.
        if (image.image.empty()) throw Refused{name + " cannot be read"};
        std::shared_ptr<Texture2D> texture = Texture2D::Decode(image.image, problem);
        if (!texture) throw Refused{name + ": " + problem};
        texture->SetName(image.name.empty() ? "image " + std::to_string(i) : image.name);
        out.push_back(std::move(texture));
    }
    return out;
}

// The file read and checked as far as every format can be: version, compression, pictures.
tinygltf::Model Open(const std::string& path) {
    // Only a file inside the content folder is read; tinygltf's read below refuses any other.
    if (ContentFolder::Contains(ContentFolder::Path(), path)) GltfDeclaration::Check(path);
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(
        {&tinygltf::FileExists, &UnexpandedPath, &ContainedReadWholeFile, &NoWrite, nullptr});
    loader.SetImageLoader(&KeepImageBytes, nullptr);
    std::string err, warn;
    // The binary container and the JSON form have separate entry points in tinygltf; the extension
    // decides between them.
    bool binary = path.size() > 4 && path.substr(path.size() - 4) == ".glb";
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                     : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) throw Refused{"not readable as glTF 2.0: " + err};
    if (model.meshes.empty()) throw Refused{"no mesh in the file"};
    return model;
}

std::shared_ptr<Mesh> Import(const std::string& path) {
    tinygltf::Model model = Open(path);
    DecodeImages(model, path);  // a broken picture is reported wherever the file is used
    MeshBuilder builder(model);
    builder.AddScene();
    // Called without an index, so a merged mesh gets the bind poses of the file's first skin.
    builder.AddSkin();
    // A sole mesh lends its name if it has one; otherwise the path is used.
    return builder.Build(model.meshes.size() == 1 && !model.meshes[0].name.empty() ? model.meshes[0].name
                                                                                   : path);
}

}  // namespace

// Refusals thrown anywhere in the import end here as one logged line and a null result.
std::shared_ptr<Mesh> Mesh::Load(const std::string& path) {
    try {
        return Import(path);
    } catch (const Refused& refused) {
        Log::Error("[Mesh] " + path + ": " + refused.text);
        return nullptr;
    }
}

namespace {

// A rotation matrix's quaternion (columns of unit length, no mirroring).
Quaternion RotationOf(const Matrix4x4& r) {
    const auto& a = r.m;  // column-major: element (row, col) at a[col * 4 + row]
    const float m00 = a[0], m11 = a[5], m22 = a[10];
    // The divisor s below is four times the component being solved for, so each branch picks one
    // that is well away from zero: w while the trace is positive, otherwise the axis with the
    // largest diagonal entry.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        // For the identity the trace is 3, s is 4 and w comes out as 1.
        const float s = std::sqrt(trace + 1) * 2;
        q = {(a[6] - a[9]) / s, (a[8] - a[2]) / s, (a[1] - a[4]) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has the diagonal 1, -1, -1: the trace is -1, s is 4 and x is 1.
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (a[4] + a[1]) / s, (a[8] + a[2]) / s, (a[6] - a[9]) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(a[4] + a[1]) / s, s / 4, (a[9] + a[6]) / s, (a[8] - a[2]) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(a[8] + a[2]) / s, (a[9] + a[6]) / s, s / 4, (a[1] - a[4]) / s};
    }
    return q;
}

// A node's placement under its parent in glTF's axes, its matrix (if any) taken apart.
void LocalPlacement(const tinygltf::Node& node, ModelNode& out) {
    // Separate parts are copied as they stand, and absent ones leave the ModelNode's own defaults.
    // Taking them from a matrix would turn a scale of (-1, -1, 1) into a half turn about z.
    if (node.matrix.size() != 16) {
        const Matrix4x4 m = LocalMatrix(node);
        if (node.translation.size() == 3) out.position = {m.m[12], m.m[13], m.m[14]};
        if (node.scale.size() == 3)
            out.scale = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
        if (node.rotation.size() == 4)
            out.rotation = {float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]),
                            float(node.rotation[3])};
        return;
    }
    Matrix4x4 m = LocalMatrix(node);
    out.position = {m.m[12], m.m[13], m.m[14]};
    Vector3 axis[3];
    float length[3];
    for (int c = 0; c < 3; ++c) {
        // The columns of the upper 3x3 are the node's axes, and their lengths are the scale.
        axis[c] = {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
        length[c] = axis[c].Magnitude();
    }
    // Lengths are positive, so a mirroring matrix would leave a reflection that no quaternion can
    // hold. It goes into the x scale instead: a matrix that flips z alone becomes scale (-1, 1, 1)
    // with a half turn about y.
    if (Vector3::Dot(Vector3::Cross(axis[0], axis[1]), axis[2]) < 0) length[0] = -length[0];
    Matrix4x4 rotation;
    // Dividing by the signed length gives unit axes; a collapsed axis takes the identity column
    // instead of dividing by zero.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            rotation.m[c * 4 + r] = length[c] != 0 ? m.m[c * 4 + r] / length[c] : (r == c ? 1.0f : 0.0f);
    out.scale = {length[0], length[1], length[2]};
    out.rotation = RotationOf(rotation);
}

}  // namespace

/// Builds a Model from an opened file: nodes in engine axes, one mesh per glTF mesh, materials.
class ModelReader {
public:
    // Keeps a reference to the parsed file, so Model::Load holds that file in a local for the
    // whole read.
    ModelReader(const tinygltf::Model& file, const std::string& path) : file_(file), path_(path) {}

    // The order matters: MaterialFor takes pictures from images_, so images are decoded before the
    // materials, and ReadMeshes then finds those materials in the cache by number.
    std::shared_ptr<Model> Read() {
        auto model = std::make_shared<Model>();
        model->images_ = DecodeImages(file_, path_);
        for (int i = 0; i < static_cast<int>(file_.materials.size()); ++i) MaterialFor(i, *model);
        ReadMeshes(*model);
        ReadSkins(*model);
        ReadNodes(*model);
        return model;
    }

private:
    void ReadMeshes(Model& model) {
        for (int i = 0; i < static_cast<int>(file_.meshes.size()); ++i) {
            // A fresh builder per mesh keeps vertex numbering and bone data apart.
            MeshBuilder builder(file_);
            builder.AddOwnMesh(i);
            builder.AddSkin(SkinOfMesh(i));  // the skin of the first node that shows it skinned
            const std::string& name = file_.meshes[i].name;
            model.meshes_.push_back(builder.Build(name.empty() ? "mesh " + std::to_string(i) : name));
            std::vector<std::shared_ptr<Material>> materials;
            // Materials line up with sub-meshes: entry k belongs to sub-mesh k.
            for (size_t k = 0; k < builder.SubMeshMaterials().size(); ++k) {
                materials.push_back(MaterialFor(builder.SubMeshMaterials()[k], model));
                // Vertex colours tint the base colour; vertices of a part without them are white.
                if (materials.back() && builder.SubMeshColoured()[k])
                    materials.back()->EnableKeyword("USE_VERTEX_COLOR");
            }
            model.meshMaterials_.push_back(std::move(materials));
        }
    }

    // Gives -1 when no node shows the mesh with a skin, which AddSkin takes as nothing to do.
    int SkinOfMesh(int mesh) const {
        for (const tinygltf::Node& node : file_.nodes)
            if (node.mesh == mesh && node.skin >= 0) return node.skin;
        return -1;
    }

    // Joints are kept as node numbers, which stay valid because ReadNodes stores the nodes in file
    // order.
    void ReadSkins(Model& model) const {
        const int nodes = static_cast<int>(file_.nodes.size());
        for (size_t s = 0; s < file_.skins.size(); ++s) {
            for (int joint : file_.skins[s].joints)
                if (joint < 0 || joint >= nodes)
                    throw Refused{"skin " + std::to_string(s) + " names joint node " + std::to_string(joint) +
                                  ", which the file does not have"};
            model.skins_.push_back(file_.skins[s].joints);
        }
    }

    // Stores each node at its own file index, so children, roots and joints can go on using the
    // file's numbers. The hierarchy is walked last, when the child numbers are known to be in
    // range.
    void ReadNodes(Model& model) {
        const int count = static_cast<int>(file_.nodes.size());
        for (int i = 0; i < count; ++i) {
            const tinygltf::Node& node = file_.nodes[i];
            ModelNode out;
            out.name = node.name.empty() ? "Node " + std::to_string(i) : node.name;
            LocalPlacement(node, out);
            // glTF's right-handed axes to ours: z mirrored, which turns a rotation's x and y parts.
            out.position.z = -out.position.z;
            // A turn about z is unaffected, while one about x or y reverses: (0.707, 0, 0, 0.707)
            // becomes (-0.707, 0, 0, 0.707).
            out.rotation = {-out.rotation.x, -out.rotation.y, out.rotation.z, out.rotation.w};
            if (node.mesh >= static_cast<int>(file_.meshes.size()))
                throw Refused{"node " + std::to_string(i) + " names mesh " + std::to_string(node.mesh) +
                              ", which the file does not have"};
            out.mesh = node.mesh;
            if (node.skin >= static_cast<int>(file_.skins.size()))
                throw Refused{"node " + std::to_string(i) + " names skin " + std::to_string(node.skin) +
                              ", which the file does not have"};
            // A skin on a node without a mesh has nothing to deform, so it is dropped.
            out.skin = node.mesh >= 0 ? node.skin : -1;
            for (int child : node.children) {
                if (child < 0 || child >= count)
                    throw Refused{"node " + std::to_string(i) + " names child node " + std::to_string(child) +
                                  ", which the file does not have"};
                out.children.push_back(child);
            }
            model.nodes_.push_back(std::move(out));
        }
        model.roots_ = Roots();
        // One set serves all roots, so a node under two roots is caught as well as a loop.
        std::set<int> placed;
        for (int root : model.roots_) Place(root, model, placed);
        if (count == 0)  // a file of bare meshes: one part each, at the origin
            for (int i = 0; i < static_cast<int>(file_.meshes.size()); ++i) {
                ModelNode part;
                part.name = file_.meshes[i].name.empty() ? "mesh " + std::to_string(i) : file_.meshes[i].name;
                part.mesh = i;
                model.nodes_.push_back(std::move(part));
                // nodes_ was empty before this loop, so part i also has node number i.
                model.roots_.push_back(i);
            }
    }

    // Makes the same choice of scene as MeshBuilder::AddScene, but checks the root numbers here
    // because Place indexes nodes_ directly.
    std::vector<int> Roots() const {
        if (!file_.scenes.empty()) {
            const int scene =
                file_.defaultScene >= 0 && file_.defaultScene < static_cast<int>(file_.scenes.size())
                    ? file_.defaultScene
                    : 0;
            for (int root : file_.scenes[scene].nodes)
                if (root < 0 || root >= static_cast<int>(file_.nodes.size()))
                    throw Refused{"the scene names node " + std::to_string(root) +
                                  ", which the file does not have"};
            return file_.scenes[scene].nodes;
        }
        std::set<int> children;
        for (const auto& n : file_.nodes) children.insert(n.children.begin(), n.children.end());
        std::vector<int> roots;
        for (int i = 0; i < static_cast<int>(file_.nodes.size()); ++i)
            if (!children.count(i)) roots.push_back(i);
        return roots;
    }

    // A node reached twice would make an object its own ancestor, or one object of two parents.
    void Place(int index, const Model& model, std::set<int>& placed) const {
        // Testing before descending also ends the recursion on a loop.
        if (!placed.insert(index).second)
            throw Refused{"node " + std::to_string(index) + " is placed twice in the hierarchy"};
        for (int child : model.nodes_[index].children) Place(child, model, placed);
    }

    // Builds each material once and caches it by index, so parts naming the same number share one
    // object, and a keyword enabled for one part shows on the others. Index -1 gets its own entry:
    // a plain material with the shader's defaults, used by primitives that name none.
    std::shared_ptr<Material> MaterialFor(int index, Model& model) {
        if (auto it = model.materials_.find(index); it != model.materials_.end()) return it->second;
        // A reference into the cache, so assigning made also fills the entry. If the shader does
        // not load, the entry stays null and later calls return that without asking the loader
        // again.
        std::shared_ptr<Material>& made = model.materials_[index];
        std::shared_ptr<Shader> shader = RenderAssets::LoadShader(Model::kShader);
        if (!shader) return made;  // the loader said why; the parts draw nothing
        made = std::make_shared<Material>(shader);
        made->SetName("material " + std::to_string(index));
        if (index < 0 || index >= static_cast<int>(file_.materials.size())) return made;
        const tinygltf::Material& m = file_.materials[index];
        if (!m.name.empty()) made->SetName(m.name);
        const auto& pbr = m.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4)
            made->SetColor("_Color", Color(float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]),
                                           float(pbr.baseColorFactor[2]), float(pbr.baseColorFactor[3])));
        const int texture = pbr.baseColorTexture.index;
        // A material names a texture, which in turn pairs an image with a sampler; the image
        // number is what indexes images_.
        if (texture >= 0) {
            if (texture >= static_cast<int>(file_.textures.size()) || file_.textures[texture].source < 0 ||
                file_.textures[texture].source >= static_cast<int>(model.images_.size()))
                throw Refused{"material " + std::to_string(index) + " names texture " +
                              std::to_string(texture) + ", which has no image in the file"};
            const std::shared_ptr<Texture2D>& picture = model.images_[file_.textures[texture].source];
            ApplySampler(file_.textures[texture].sampler, *picture);
            made->SetTexture(ShaderProperty::ToId("_MainTex"), std::shared_ptr<Texture>(picture));
        }
        return made;
    }

    // glTF's nearest magnification and clamped edges; mirrored repeat repeats (the engine has no mirror).
    // A picture two textures sample differently takes the first one's sampler.
    void ApplySampler(int sampler, Texture2D& picture) const {
        // Without a sampler the picture keeps the filter and wrap settings it already has.
        if (sampler < 0 || sampler >= static_cast<int>(file_.samplers.size())) return;
        const tinygltf::Sampler& s = file_.samplers[sampler];
        // Anything but nearest, including an unset filter, becomes bilinear; the minification
        // filter is not read.
        picture.SetFilterMode(s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? TextureFilter::Point
                                                                             : TextureFilter::Bilinear);
        // One wrap mode serves both directions here, so clamping on either axis clamps both.
        const bool clamp =
            s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE || s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        picture.SetWrapMode(clamp ? TextureWrap::Clamp : TextureWrap::Repeat);
    }

    const tinygltf::Model& file_;
    std::string path_;
};

// Shares Open with Mesh::Load, so both refuse the same unreadable or mesh-less files. A refusal
// becomes a logged line and a null result, and the half-built Model is released as the exception
// unwinds.
std::shared_ptr<Model> Model::Load(const std::string& path) {
    try {
        tinygltf::Model file = Open(path);
        return ModelReader(file, path).Read();
    } catch (const Refused& refused) {
        Log::Error("[Mesh] " + path + ": " + refused.text);
        return nullptr;
    }
}

}  // namespace engine
