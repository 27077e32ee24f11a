#include <gtest/gtest.h>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/paint/CollisionPainter.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;

// A unit quad facing the camera at the origin: texture centre (0.5, 0.5) is world (0, 0, 0).
class PaintTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (withPhysics) {
            engine::PhysicsSettings physics;
            physics.gravity = Vector3(0, 0, 0);
            engine::InstallPhysics(App(), std::make_unique<engine::bullet::BulletPhysicsServer>(), physics);
        }
        if (useGl) {
            ASSERT_TRUE(test::GlTestContext::Get().Ok()) << "no GL context";
            engine::Graphics::SetServer(&test::GlTestContext::Get().Server());
        }
        paintShader = engine::RenderAssets::LoadShader("shaders/TexturePaint.shader");
        extendShader = engine::RenderAssets::LoadShader("shaders/ExtendIslands.shader");
        ASSERT_TRUE(paintShader && extendShader);
        engine::SceneObject& managerObject = GetScene().CreateObject("Paint");
        {
            engine::Scene::CreationBatch batch(GetScene());
            manager = managerObject.AddComponent<PaintManager>();
            test::SetField(*manager, "texturePaint", engine::Ref<engine::Shader>(*paintShader));
            test::SetField(*manager, "extendIslands", engine::Ref<engine::Shader>(*extendShader));
        }
        quad = engine::MeshPrimitives::Quad();
        engine::SceneObject& wall = GetScene().CreateObject("Wall");
        wall.AddComponent<engine::MeshFilter>()->SetMesh(quad.get());
        auto* renderer = wall.AddComponent<engine::MeshRenderer>();
        ownMaterial = std::make_shared<engine::Material>(paintShader);
        renderer->SetSharedMaterial(ownMaterial);
        paintable = wall.AddComponent<Paintable>();
        Step();  // prepared before its first frame
    }
    test::Rgba Texel(engine::RenderTexture* target, int x, int y) {
        std::vector<uint8_t> pixels = target->ReadPixels(x, y, 1, 1);
        return test::PixelAt(pixels, 1, 0, 0);
    }
    bool useGl = true;
    bool withPhysics = false;
    std::shared_ptr<engine::Shader> paintShader, extendShader;
    std::shared_ptr<engine::Material> ownMaterial;
    std::shared_ptr<engine::Mesh> quad;
    PaintManager* manager = nullptr;
    Paintable* paintable = nullptr;
};

TEST_F(PaintTest, StrokesAccumulateInTheSupportTargetAndShowDilatedOnTheSurface) {
    constexpr int C = Paintable::TEXTURE_SIZE / 2;
    ASSERT_NE(paintable->getMask(), nullptr);
    EXPECT_EQ(paintable->getMask()->Descriptor().width, Paintable::TEXTURE_SIZE);
    EXPECT_EQ(paintable->getMask()->DepthBufferBits(), 0);
    EXPECT_EQ(Texel(paintable->getUVIslands(), C, C)[3], 255) << "the quad covers its whole texture";
    EXPECT_EQ(Texel(paintable->getSupport(), C, C)[3], 0) << "prepared targets start transparent";

    const engine::Color green(0, 1, 0, 1);
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 0.5f, 0.5f, green);
    EXPECT_TRUE(test::Near(Texel(paintable->getSupport(), C, C), {0, 255, 0, 128}, 2));
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 0.5f, 0.5f, green);
    EXPECT_TRUE(test::Near(Texel(paintable->getSupport(), C, C), {0, 255, 0, 191}, 2))
        << "the second stroke adds";
    EXPECT_EQ(Texel(paintable->getSupport(), 5, 5)[3], 0) << "far from the brush nothing is painted";
    EXPECT_EQ(Texel(paintable->getExtend(), C, C), Texel(paintable->getMask(), C, C));
    EXPECT_EQ(paintable->getRenderer()->GetMaterial()->GetTexture("_MaskTexture"), paintable->getExtend())
        << "the surface's own material shows the dilated mask";
    EXPECT_EQ(manager->Command().CommandCount(), 0u) << "each operation leaves the buffer empty";
}

TEST_F(PaintTest, AStrokeWithoutAColourIsRed) {
    constexpr int C = Paintable::TEXTURE_SIZE / 2;
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 1.0f, 1.0f);
    EXPECT_TRUE(test::Near(Texel(paintable->getSupport(), C, C), {255, 0, 0, 255}, 2));
}

// A painting ball flies on real physics at a wall: the paintable quad (a thin box collider at the origin)
// or a bare box beside it that has no Paintable.
class PaintOnContactTest : public PaintTest {
protected:
    void SetUp() override {
        withPhysics = true;
        PaintTest::SetUp();
        paintable->GetSceneObject().AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        engine::SceneObject& bare = GetScene().CreateObject("Bare");
        bare.GetTransform().SetPosition(Vector3(5, 0, 0));
        bare.AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        Step();
    }
    /// Throws a ball with a splash at the wall in front of `x`; returns it once it has struck.
    engine::ParticleSystem* ThrowAt(float x) {
        engine::SceneObject& ball = GetScene().CreateObject("Ball");
        engine::ParticleSystem* splash = nullptr;
        {
            engine::Scene::CreationBatch batch(GetScene());
            ball.GetTransform().SetPosition(Vector3(x, 0, -1));
            auto* body = ball.AddComponent<engine::Rigidbody>();
            ball.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            engine::SceneObject& splashObject = GetScene().CreateObject("Splash", &ball.GetTransform());
            splash = splashObject.AddComponent<engine::ParticleSystem>();
            splash->playOnAwake = false;
            splash->bursts = {engine::ParticleBurst{0, 12}};
            auto* painter = ball.AddComponent<CollisionPainter>();
            test::SetField(*painter, "paintColor", engine::Color(0, 1, 0, 1));
            test::SetField(*painter, "radius", 0.3f);
            test::SetField(*painter, "splashParticle", engine::Ref<engine::ParticleSystem>(*splash));
            body->SetVelocity(Vector3(0, 0, 6));
        }
        StepSeconds(0.5f);
        return splash;
    }
};

TEST_F(PaintOnContactTest, TheSplashPlaysOnEveryStrikeButOnlyAPaintableSurfaceTakesPaint) {
    constexpr int C = Paintable::TEXTURE_SIZE / 2;
    struct Case {
        const char* target;
        float x;
        bool painted;
    };
    // The bare wall first: paint there must not land on the quad either.
    for (const Case& c : {Case{"bare wall", 5, false}, Case{"paintable wall", 0, true}}) {
        engine::ParticleSystem* splash = ThrowAt(c.x);
        EXPECT_TRUE(splash->IsAlive()) << c.target << ": the splash plays";
        EXPECT_GT(splash->ParticleCount(), 0) << c.target;
        EXPECT_EQ(Texel(paintable->getSupport(), C, C)[3] > 0, c.painted) << c.target;
    }
}

class NullPaintTest : public PaintTest {
protected:
    void SetUp() override {
        useGl = false;
        PaintTest::SetUp();
    }
};

TEST_F(NullPaintTest, PaintingOnTheNullServerRecordsNothingAndDoesNotFail) {
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 0.5f, 0.5f);
    EXPECT_EQ(manager->Command().CommandCount(), 0u);
    EXPECT_EQ(manager->PaintMaterial()->GetFloat("_PrepareUV"), 0.0f);
    EXPECT_EQ(manager->PaintMaterial()->GetColor("_PainterColor"), engine::Color(1, 0, 0, 1));
}

}  // namespace
