// Model::Load on the gltfgen corpus: the node tree with each node's own placement in engine axes, each
// mesh once in its node's space, and materials with the file's base colour and pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/ContextTest.h"
#include "tests/support/ScopedContentFolder.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::Model;
using engine::Quaternion;
using engine::Vector3;

// A content folder holding the corpus and the game's shaders, so imported materials get the lit shader.
class ModelFileTest : public test::ContextTest {
protected:
    void SetUp() override {
        fs::copy(GLTF_CORPUS, folder_.Path(), fs::copy_options::recursive);
        fs::copy(fs::path(SOURCE_CONTENT) / "shaders", folder_.Path() / "shaders",
                 fs::copy_options::recursive);
    }
    std::shared_ptr<Model> Load(const std::string& name) {
        return Model::Load((folder_.Path() / name).string());
    }

    test::TempDirectory folder_;
    test::ScopedContentFolder content_{folder_.Path()};
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

void ExpectSameTurn(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST_F(ModelFileTest, TheNodeTreeKeepsEachNodesOwnPlacement) {
    auto model = Load("MultiPart.gltf");
    ASSERT_NE(model, nullptr);
    const auto& nodes = model->Nodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(model->Roots(), (std::vector<int>{0}));
    EXPECT_EQ(nodes[0].name, "Root");
    EXPECT_EQ(nodes[0].children, (std::vector<int>{1, 2}));
    EXPECT_EQ(nodes[2].children, (std::vector<int>{3}));
    EXPECT_EQ(nodes[0].mesh, -1);
    EXPECT_EQ(nodes[1].mesh, nodes[3].mesh);  // Right and Top show the same mesh
    ExpectNear(nodes[1].position, {2, 0, 0});
    ExpectNear(nodes[2].scale, {2, 2, 2});
    ExpectNear(nodes[3].position, {0, 1, 0});
    // A quarter turn about z: the mirrored z axis keeps a turn about z as it is.
    ExpectSameTurn(nodes[3].rotation, Quaternion::AngleAxis(90, {0, 0, 1}));
}

TEST_F(ModelFileTest, EachMeshArrivesOnceInItsNodesSpace) {
    auto model = Load("MultiPart.gltf");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Meshes().size(), 2u);
    const auto& pair = *model->Meshes()[1];
    EXPECT_EQ(pair.VertexCount(), 6);
    EXPECT_EQ(pair.SubMeshCount(), 2);
    ExpectNear(pair.Vertices()[3], {0, 0, -1});  // glTF z = 1, not scaled by the node
    ASSERT_EQ(model->MaterialsOf(1).size(), 2u);
    EXPECT_NE(model->MaterialsOf(1)[0], nullptr);  // no material named: the lit shader's defaults
}

// Colours carried by the vertices tint the material; a model without them keeps the plain shader.
TEST_F(ModelFileTest, VertexColoursTurnOnTheShadersVertexColour) {
    struct Case {
        const char* file;
        bool tinted;
    };
    for (const Case& c : {Case{"VertexColours.gltf", true}, Case{"MultiPart.gltf", false}}) {
        SCOPED_TRACE(c.file);
        auto model = Load(c.file);
        ASSERT_NE(model, nullptr);
        engine::Material* material = model->MaterialsOf(0)[0].get();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->IsKeywordEnabled("USE_VERTEX_COLOR"), c.tinted);
    }
    auto model = Load("VertexColours.gltf");
    ASSERT_NE(model, nullptr);
    const auto& colours = model->Meshes()[0]->Colors();
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_FLOAT_EQ(colours[1].g, 1);  // the second corner is green
    EXPECT_FLOAT_EQ(colours[1].r, 0);
    EXPECT_FLOAT_EQ(colours[4].r, 1);  // the uncoloured triangle is white
}

TEST_F(ModelFileTest, MatricesAreTakenApartIntoPositionTurnAndScale) {
    auto model = Load("Matrices.gltf");
    ASSERT_NE(model, nullptr);
    const auto& turned = model->Nodes()[0];
    ExpectNear(turned.position, {1, 2, -3});
    ExpectNear(turned.scale, {2, 3, 4});
    ExpectSameTurn(turned.rotation, Quaternion::AngleAxis(90, {0, 0, 1}));
    const auto& mirror = model->Nodes()[1];
    ExpectNear(mirror.scale, {-1, 1, 1});
    ExpectSameTurn(mirror.rotation, Quaternion::Identity());
}

// The picture may sit in a data URI, in a buffer view or in a file beside the model: the same pixels.
TEST_F(ModelFileTest, BaseColourPicturesArriveFromEveryPlaceAFileMayKeepThem) {
    struct Case {
        const char* file;
        engine::TextureFilter filter;  // the file's sampler, or the engine's default without one
        engine::TextureWrap wrap;
    };
    const std::vector<Case> cases = {
        {"EmbeddedTexture.gltf", engine::TextureFilter::Bilinear, engine::TextureWrap::Repeat},
        {"ViewTexture.gltf", engine::TextureFilter::Point, engine::TextureWrap::Clamp},  // nearest, clamped
        {"ExternalTexture.gltf", engine::TextureFilter::Bilinear, engine::TextureWrap::Repeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto model = Load(c.file);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->MaterialsOf(0).size(), 1u);
        engine::Material* material = model->MaterialsOf(0)[0].get();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->Name(), "Painted");
        engine::Color tint = material->GetColor("_Color");
        EXPECT_FLOAT_EQ(tint.g, 0.5f);
        EXPECT_FLOAT_EQ(tint.b, 0.25f);
        auto* texture = dynamic_cast<engine::Texture2D*>(material->GetTexture("_MainTex"));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), 2);
        EXPECT_EQ(texture->GetPixel32(0, 0).r, 255);
        EXPECT_EQ(texture->GetPixel32(1, 0).b, 255);
        EXPECT_EQ(texture->GetPixel32(1, 0).r, 0);
        EXPECT_EQ(texture->FilterMode(), c.filter);
        EXPECT_EQ(texture->WrapMode(), c.wrap);
    }
}

}  // namespace
