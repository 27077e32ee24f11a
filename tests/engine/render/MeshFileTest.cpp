// The glTF importer on the corpus tools/gltfgen writes (tests/engine/render/gltf): what it takes and
// what it refuses, with the message a content author sees.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "tests/support/ScopedContentFolder.h"

namespace {

using engine::Mesh;
using engine::Vector3;

std::string Corpus(const std::string& name) {
    return std::string(GLTF_CORPUS) + "/" + name;
}

// The corpus is the content folder while a test runs: a mesh reads only files inside it.
class MeshFileTest : public ::testing::Test {
protected:
    test::ScopedContentFolder content_{GLTF_CORPUS};
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Every part of the hierarchy arrives, each placed by its node's transform and those above it.
TEST_F(MeshFileTest, EveryMeshOfAHierarchyIsPlacedByItsNodes) {
    auto mesh = Mesh::Load(Corpus("MultiPart.gltf"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Vertices().size(), 12u);
    EXPECT_EQ(mesh->SubMeshCount(), 4);  // one per primitive: Right, Big's two, Top
    const auto& v = mesh->Vertices();
    struct Point {
        size_t index;
        Vector3 expected;  // engine space: glTF's z negated
    };
    const std::vector<Point> points = {
        {0, {2, 0, 0}}, {1, {3, 0, 0}},                     // Right: moved along x
        {4, {2, 0, 0}}, {6, {0, 0, -2}},                    // Big: scaled by 2, its second primitive at z = 1
        {9, {0, 2, 0}}, {10, {0, 4, 0}}, {11, {-2, 2, 0}},  // Top: turned 90 degrees, moved up, scaled by Big
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.index);
        ExpectNear(v[p.index], p.expected);
    }
    for (int s = 0; s < 4; ++s) {
        const auto& t = mesh->GetTriangles(s);
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[0], static_cast<uint32_t>(3 * s));  // each primitive's indices follow its own vertices
    }
}

TEST_F(MeshFileTest, StripsAndFansBecomeTriangleLists) {
    struct Case {
        const char* file;
        std::vector<uint32_t> triangles;
    };
    const std::vector<Case> cases = {
        {"Strip.gltf", {0, 1, 2, 2, 1, 3, 2, 3, 4}},  // every second triangle swaps to keep its facing
        {"Fan.gltf", {0, 1, 2, 0, 2, 3, 0, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto mesh = Mesh::Load(Corpus(c.file));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->AllTriangles(), c.triangles);
    }
}

// A negative scale mirrors the part; its triangles are reversed so the faces still point outwards.
TEST_F(MeshFileTest, AMirroringNodeKeepsItsFacesOutside) {
    auto mesh = Mesh::Load(Corpus("Mirrored.gltf"));
    ASSERT_NE(mesh, nullptr);
    ExpectNear(mesh->Vertices()[1], {-1, 0, 0});
    EXPECT_EQ(mesh->AllTriangles(), (std::vector<uint32_t>{0, 2, 1}));
}

TEST_F(MeshFileTest, SparseAccessorsReplaceTheirElements) {
    auto mesh = Mesh::Load(Corpus("Sparse.gltf"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Vertices().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(mesh->Vertices()[i], i == 2 ? Vector3(5, 5, -5) : Vector3(0, 0, 0));
    }
}

TEST_F(MeshFileTest, WhatCannotBeDrawnOrDoesNotFitIsRefusedByName) {
    struct Case {
        const char* file;
        std::string expected;  // part of the logged error, after "[Mesh] <file>: "
    };
    const std::vector<Case> cases = {
        {"Version1.gltf", "glTF 1.0 file; supported: glTF 2.0"},
        {"Version1.glb", "glTF 1.0 file; supported: glTF 2.0"},
        {"Version1Number.gltf", "glTF 1.0 file; supported: glTF 2.0"},
        {"NoAsset.gltf", "glTF 1.0 file; supported: glTF 2.0"},
        {"TexcoordGap.gltf",
         "mesh 0, primitive 0 has TEXCOORD_1 without TEXCOORD_0; glTF 2.0 numbers attribute sets from 0 "
         "without gaps"},
        {"NegativeIndex.gltf",
         "/materials/0/pbrMetallicRoughness/baseColorTexture/index: expected a whole number of 0 "
         "or more, found -1; the file does not follow glTF 2.0"},
        {"Draco.gltf", "uses Draco compression (KHR_draco_mesh_compression); supported: uncompressed"},
        {"DeepNesting.gltf", "lists and objects nested more than 32 deep at /scenes/0/list/0/0/0/0"},
        {"RequiredExtension.gltf",
         "requires the extension KHR_texture_transform; supported: glTF 2.0 without required"},
        {"Meshopt.gltf", "uses meshopt compression (EXT_meshopt_compression); supported: uncompressed"},
        {"Points.gltf", "mesh 0, primitive 0 draws points; supported: triangles, triangle strips and fans"},
        {"Lines.gltf", "mesh 0, primitive 0 draws lines; supported: triangles"},
        {"IndexOutOfRange.gltf",
         "accessor 1 (indices of mesh 0, primitive 0) has index 9 past its 3 vertices"},
        {"NotFinite.gltf",
         "accessor 0 (POSITION of mesh 0, primitive 0) has a value that is not a finite number at element 1"},
        {"PastItsView.gltf",
         "accessor 0 (POSITION of mesh 0, primitive 0): 30 elements do not fit in buffer view 0 (36 bytes)"},
        {"SparseOutOfRange.gltf",
         "accessor 0 (POSITION of mesh 0, primitive 0) has sparse index 7 past its 4"},
        {"OutsideTexture.gltf",
         "image 0 (\"../Texture.png\"): \"../Texture.png\" leads outside the content folder; refused"},
        {"MissingTexture.gltf", "image 0 (\"Nowhere.png\") cannot be read"},
        {"BrokenTexture.gltf",
         "image 0 (embedded): neither PNG nor JPEG (the file starts 47 49 46 38); supported: PNG and JPEG"},
        {"CutTexture.gltf",
         "image 0 (embedded): a cut-off PNG: a chunk claims 14 bytes, more than the file holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::LogCapture log;
        EXPECT_EQ(Mesh::Load(Corpus(c.file)), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Mesh] " + Corpus(c.file) + ": " + c.expected))
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    }
}

}  // namespace
