/*
 * Deforms a mesh on the CPU by its bones. Skin computes positions and normals in this renderer's
 * own space, and its two callers differ in where they put them. PrepareForRender refreshes the
 * internal `skinned_` mesh, while BakeMesh fills a mesh given by the caller. Neither writes to the
 * source mesh.
 */
#include "engine/animation/SkinnedMeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

namespace {
Matrix4x4 Weighted(const Matrix4x4& m, float w) {
    Matrix4x4 r = m;
    for (float& f : r.m) f *= w;
    return r;
}
void Accumulate(Matrix4x4& into, const Matrix4x4& add) {
    for (int i = 0; i < 16; ++i) into.m[i] += add.m[i];
}
}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    skinned_.MarkDynamic();
}

void SkinnedMeshRenderer::Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
    Mesh* mesh = mesh_.Get();
    positions.clear();
    normals.clear();
    if (!mesh) return;
    const auto& verts = mesh->Vertices();
    const auto& norms = mesh->Normals();
    const auto& weights = mesh->BoneWeights();
    const auto& poses = mesh->Bindposes();
    // Per bone: mesh space -> bone (bind pose inverse) -> world -> this renderer's space.
    Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    std::vector<Matrix4x4> skin(bones.size());
    for (size_t b = 0; b < bones.size(); ++b) {
        Transform* bone = bones[b].Get();
        // A bone without a bind pose uses identity. An empty bone slot gets an identity skin
        // matrix, so its share of a vertex stays at the unposed position.
        Matrix4x4 bind = b < poses.size() ? poses[b] : Matrix4x4::Identity();
        skin[b] = bone ? toLocal * bone->LocalToWorldMatrix() * bind : Matrix4x4::Identity();
    }
    positions.resize(verts.size());
    normals.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vector3 n = i < norms.size() ? norms[i] : Vector3(0, 1, 0);
        // Vertices without weights, or a renderer without bones, pass through unchanged.
        if (i >= weights.size() || skin.empty()) {
            positions[i] = verts[i];
            normals[i] = n;
            continue;
        }
        Matrix4x4 m = Matrix4x4::Zero();
        for (int k = 0; k < 4; ++k) {
            int bone = weights[i].boneIndex[k];
            float w = weights[i].weight[k];
            // Bone matrices are summed by weight without normalising, so a vertex's weights need
            // to total 1: 0.5 and 0.5 give the midpoint of the two bones' results.
            if (w != 0 && bone >= 0 && bone < static_cast<int>(skin.size()))
                Accumulate(m, Weighted(skin[bone], w));
        }
        positions[i] = m.MultiplyPoint3x4(verts[i]);
        // Blending and scaled bones can change a normal's length, so it is brought back to 1.
        normals[i] = m.MultiplyVector(n).Normalized();
    }
}

void SkinnedMeshRenderer::PrepareForRender(const Camera*) {
    Mesh* mesh = mesh_.Get();
    if (!mesh) {
        skinned_.Clear();
        return;
    }
    std::vector<Vector3> p, n;
    Skin(p, n);
    // Triangles, UVs and colours are copied only when the vertex or submesh count differs;
    // otherwise just positions and normals are replaced.
    if (skinned_.VertexCount() != static_cast<int>(p.size()) ||
        skinned_.SubMeshCount() != mesh->SubMeshCount()) {
        skinned_.Clear();
        skinned_.SetVertices(std::move(p));
        skinned_.SetUV(mesh->UV());
        skinned_.SetColors(mesh->Colors());
        skinned_.SetSubMeshCount(mesh->SubMeshCount());
        for (int s = 0; s < mesh->SubMeshCount(); ++s) skinned_.SetTriangles(mesh->GetTriangles(s), s);
    } else {
        skinned_.SetVertices(std::move(p));
    }
    skinned_.SetNormals(std::move(n));
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out, bool useScale) {
    Mesh* mesh = mesh_.Get();
    out.Clear();
    if (!mesh) return;
    std::vector<Vector3> p, n;
    Skin(p, n);
    if (useScale) {
        // Skin's output is in local space, without the transform's scale. This multiplies it in:
        // (1, 2, 0) at scale 2 becomes (2, 4, 0).
        Vector3 s = GetTransform().LossyScale();
        for (Vector3& v : p) v = Vector3::Scale(v, s);
    }
    out.SetVertices(std::move(p));
    out.SetNormals(std::move(n));
    out.SetUV(mesh->UV());
    out.SetColors(mesh->Colors());
    out.SetSubMeshCount(mesh->SubMeshCount());
    for (int s = 0; s < mesh->SubMeshCount(); ++s) out.SetTriangles(mesh->GetTriangles(s), s);
}

}  // namespace engine
