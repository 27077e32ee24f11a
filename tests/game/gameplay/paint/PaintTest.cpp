/*
 * Checks painting on surfaces by reading texels back from the render targets. A Paintable holds a
 * mask, a support target with the paint so far, an islands map of the texture area its mesh
 * covers, and an extend target with the paint grown past the island edges. PaintManager draws a
 * stroke into the mask, copies it to the support target and dilates it for display. Surfaces are
 * prepared on a step after they are added, so tests step before reading targets. Derived fixtures
 * turn physics on or the GL server off.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/paint/CollisionPainter.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"
#include "game/gameplay/paint/StrokeFootprint.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;

// A unit quad facing the camera at the origin: texture centre (0.5, 0.5) is world (0, 0, 0).
class PaintTest : public test::WorldTest {
protected:
    // The useGl and withPhysics flags are read here, so a derived fixture has to set them before
    // it calls this.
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
            // The batch delays Awake until both shader fields are set, so the manager never wakes
            // without them.
            engine::Scene::CreationBatch batch(GetScene());
            manager = managerObject.AddComponent<PaintManager>();
            test::SetField(*manager, "texturePaint", engine::Ref<engine::Shader>(*paintShader));
            test::SetField(*manager, "extendIslands", engine::Ref<engine::Shader>(*extendShader));
        }
        quad = engine::MeshPrimitives::Quad();
        engine::SceneObject& wall = GetScene().CreateObject("Wall");
        wall.AddComponent<engine::MeshFilter>()->SetMesh(quad.get());
        auto* renderer = wall.AddComponent<engine::MeshRenderer>();
        // No test looks at a picture drawn with this material. It is there so that its
        // _MaskTexture can be read back to see what the surface would show.
        ownMaterial = std::make_shared<engine::Material>(paintShader);
        renderer->SetSharedMaterial(ownMaterial);
        paintable = wall.AddComponent<Paintable>();
        Step();  // prepared before its first frame
    }
    // Reads a region of one texel, so the pixel sits at (0, 0) of an image one texel wide. Index 3
    // of the result is alpha, which the tests use as the amount of paint.
    test::Rgba Texel(engine::RenderTexture* target, int x, int y) {
        std::vector<uint8_t> pixels = target->ReadPixels(x, y, 1, 1);
        return test::PixelAt(pixels, 1, 0, 0);
    }
    /// A square of `cells` x `cells` quads, one unit wide at the origin, whose texture island is the
    /// square [lo, hi] of the target, leaving a border for the paint to grow into.
    static std::shared_ptr<engine::Mesh> Grid(int cells, float lo, float hi) {
        std::vector<Vector3> vertices;
        std::vector<engine::Vector2> uv;
        std::vector<uint32_t> triangles;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                // The fractions s and t run from 0 to 1 across the square. With 4 cells and an
                // island from 0.25 to 0.75, i = 1 gives s = 0.25, so x is -0.25 and u is 0.375.
                const float s = static_cast<float>(i) / cells, t = static_cast<float>(j) / cells;
                vertices.emplace_back(s - 0.5f, t - 0.5f, 0.0f);
                uv.emplace_back(lo + (hi - lo) * s, lo + (hi - lo) * t);
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // Each row holds cells + 1 vertices, one more than it has cells. With 4 cells, the
                // cell at j = 1, i = 2 has a = 7, b = 8, c = 12 and d = 13.
                const uint32_t a = static_cast<uint32_t>(j * (cells + 1) + i), b = a + 1,
                               c = a + static_cast<uint32_t>(cells + 1), d = c + 1;
                // Both triangles share the diagonal from b to c and turn the same way, so the
                // whole grid faces one side.
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
    Paintable& AddSurface(const std::string& name, engine::Mesh& mesh) {
        engine::SceneObject& o = GetScene().CreateObject(name);
        o.AddComponent<engine::MeshFilter>()->SetMesh(&mesh);
        auto* renderer = o.AddComponent<engine::MeshRenderer>();
        // The fixture's list keeps the material alive for as long as the test runs. emplace_back
        // returns the new element, which is handed straight to the renderer.
        renderer->SetSharedMaterial(materials.emplace_back(std::make_shared<engine::Material>(paintShader)));
        return *o.AddComponent<Paintable>();
    }
    /// A stroke as drawn over whole targets, to compare with.
    void WholeTargetStroke(Paintable& p, const Vector3& at, float radius, const engine::Color& color) {
        // These are the manager's own materials and not copies, so both ways of drawing use the
        // same shaders. Each call sets the values it depends on again, since a paint call in
        // between has left its own.
        engine::Material& paint = *manager->PaintMaterial();
        engine::Material& extend = *manager->ExtendMaterial();
        paint.SetFloat("_PrepareUV", 0);
        paint.SetVector("_PainterPosition", engine::Vector4(at.x, at.y, at.z, 0));
        paint.SetFloat("_Hardness", 0.5f);
        paint.SetFloat("_Strength", 0.6f);
        paint.SetFloat("_Radius", radius);
        // The shader reads the paint so far from the support target while it draws into the mask.
        // Two targets are needed because GL leaves reading from the target being drawn undefined.
        paint.SetTexture("_MainTex", p.getSupport());
        paint.SetColor("_PainterColor", color);
        extend.SetFloat("_OffsetUV", p.extendsIslandOffset);
        extend.SetTexture("_UVIslands", p.getUVIslands());
        engine::CommandBuffer command;
        command.SetRenderTarget(p.getMask());
        command.DrawRenderer(p.getRenderer(), &paint, 0);
        // The copy has to follow the draw: it makes the new mask the base for the next stroke. The
        // dilated picture is made from the same mask and is never fed back, so grown paint does
        // not grow again with each stroke.
        command.Blit(p.getMask(), p.getSupport());
        command.Blit(p.getMask(), p.getExtend(), &extend);
        engine::Graphics::ExecuteCommandBuffer(command);
    }
    // Reads the whole target, so a stray texel anywhere shows up in a comparison.
    static std::vector<uint8_t> AllOf(engine::RenderTexture* target) {
        return target->ReadPixels(0, 0, Paintable::TEXTURE_SIZE, Paintable::TEXTURE_SIZE);
    }
    bool useGl = true;
    bool withPhysics = false;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::shared_ptr<engine::Shader> paintShader, extendShader;
    std::shared_ptr<engine::Material> ownMaterial;
    std::shared_ptr<engine::Mesh> quad;
    PaintManager* manager = nullptr;
    Paintable* paintable = nullptr;
};

TEST_F(PaintTest, StrokesAccumulateInTheSupportTargetAndShowDilatedOnTheSurface) {
    // The middle texel lies at the world origin of the quad, where the strokes below are centred.
    constexpr int C = Paintable::TEXTURE_SIZE / 2;
    ASSERT_NE(paintable->getMask(), nullptr);
    EXPECT_EQ(paintable->getMask()->Descriptor().width, Paintable::TEXTURE_SIZE);
    EXPECT_EQ(paintable->getMask()->DepthBufferBits(), 0);
    EXPECT_EQ(Texel(paintable->getUVIslands(), C, C)[3], 255) << "the quad covers its whole texture";
    EXPECT_EQ(Texel(paintable->getSupport(), C, C)[3], 0) << "prepared targets start transparent";

    const engine::Color green(0, 1, 0, 1);
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 0.5f, 0.5f, green);
    // A strength of 0.5 gives an alpha of about 128 out of 255, while the colour stays full green
    // and is not scaled by alpha.
    EXPECT_TRUE(test::Near(Texel(paintable->getSupport(), C, C), {0, 255, 0, 128}, 2));
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 0.5f, 0.5f, green);
    // The second stroke covers half of what was still uncovered: 0.5 + 0.5 * 0.5 = 0.75, or about
    // 191. Adding the strengths would have given 255.
    EXPECT_TRUE(test::Near(Texel(paintable->getSupport(), C, C), {0, 255, 0, 191}, 2))
        << "the second stroke adds";
    // This texel is next to a corner of the quad, about 0.7 units from the centre, with a brush
    // radius of 0.2.
    EXPECT_EQ(Texel(paintable->getSupport(), 5, 5)[3], 0) << "far from the brush nothing is painted";
    // Dilation only fills texels outside the island, so a texel inside it is the same in both
    // targets.
    EXPECT_EQ(Texel(paintable->getExtend(), C, C), Texel(paintable->getMask(), C, C));
    EXPECT_EQ(paintable->getRenderer()->GetMaterial()->GetTexture("_MaskTexture"), paintable->getExtend())
        << "the surface's own material shows the dilated mask";
    EXPECT_EQ(manager->Command().CommandCount(), 0u) << "each operation leaves the buffer empty";
}

// A stroke draws only the texels its brush can reach and those their paint grows into; every target must
// still hold exactly what a stroke over whole targets leaves, on a surface whose island has a border.
TEST_F(PaintTest, AStrokeLeavesEveryTargetAsAStrokeOverWholeTargetsWould) {
    // The island covers 0.7 of the texture's width and leaves a border of 0.15 on each side, so
    // that growth past the edge has room to show.
    std::shared_ptr<engine::Mesh> grid = Grid(12, 0.15f, 0.85f);
    Paintable& drawn = AddSurface("Drawn", *grid);
    Paintable& whole = AddSurface("Whole", *grid);
    // Both surfaces need the same offset, since the reference stroke reads it from the surface it
    // draws on.
    drawn.extendsIslandOffset = whole.extendsIslandOffset = 3;  // paint grows three texels out
    Step();
    // The brush is 0.2 units wide and the island maps one unit to 0.7 of the target, so the stroke
    // spans about 0.14 of the width plus three texels of growth on each side. That stays under a
    // quarter.
    const StrokeFootprint small =
        StrokeFootprint::Of(*drawn.getRenderer(), Vector3(0, 0, 0), 0.1f, 3, Paintable::TEXTURE_SIZE);
    EXPECT_LT(small.width, Paintable::TEXTURE_SIZE / 4) << "a small brush draws a small part of the target";
    struct Stroke {
        Vector3 at;
        float radius;
    } strokes[] = {
        {{0, 0, 0}, 0.1f},              // the middle
        {{0.45f, -0.45f, 0}, 0.2f},     // over the island's corner, into the border
        {{-0.5f, 0.2f, 0.05f}, 0.15f},  // across its edge, off the surface's plane
        {{3, 0, 0}, 0.2f},              // off the surface: nothing changes
        {{0.1f, 0.1f, 0}, 2.0f},        // all of it
    };
    // The strokes pile up on the same two surfaces, so an error left by one stroke remains visible
    // in the comparisons after it.
    for (size_t i = 0; i < std::size(strokes); ++i) {
        // Red rises from 0 to 0.8 over the five strokes, so a later stroke that is missing or
        // misplaced cannot hide behind the colour of an earlier one.
        const engine::Color color(0.2f * static_cast<float>(i), 0.9f, 0.4f, 1);
        manager->paint(drawn, strokes[i].at, strokes[i].radius, 0.5f, 0.6f, color);
        WholeTargetStroke(whole, strokes[i].at, strokes[i].radius, color);
        // The comparison is byte for byte with no tolerance, because a limited stroke must run the
        // same arithmetic on the texels it does touch.
        EXPECT_TRUE(AllOf(drawn.getSupport()) == AllOf(whole.getSupport())) << "paint so far, stroke " << i;
        EXPECT_TRUE(AllOf(drawn.getExtend()) == AllOf(whole.getExtend())) << "grown paint, stroke " << i;
    }
    // Two empty targets would also be equal, so this makes sure that paint really arrived.
    EXPECT_GT(Texel(drawn.getSupport(), 512, 512)[3], 0) << "the strokes painted";
}

TEST_F(PaintTest, AStrokeWithoutAColourIsRed) {
    constexpr int C = Paintable::TEXTURE_SIZE / 2;
    // Full strength brings alpha to 255 in one stroke, and leaving out the last argument selects
    // the default red.
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 1.0f, 1.0f);
    EXPECT_TRUE(test::Near(Texel(paintable->getSupport(), C, C), {255, 0, 0, 255}, 2));
}

// A level's surfaces go when the next level comes: the next surfaces take over their targets, clean, and
// a surface switched off shows and takes no paint.
TEST_F(PaintTest, TheNextSurfaceTakesOverTheTargetsOfOneSwitchedOffClean) {
    constexpr int C = Paintable::TEXTURE_SIZE / 2;
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 1.0f, 1.0f);
    // The targets are noted while the surface still holds them, since it gives them up when it is
    // switched off.
    engine::RenderTexture* const used[] = {paintable->getMask(), paintable->getSupport(),
                                           paintable->getUVIslands(), paintable->getExtend()};
    paintable->GetSceneObject().SetActive(false);
    EXPECT_EQ(paintable->getMask(), nullptr);
    // The material stays with the renderer while the surface is off, so the same reference is used
    // again after it is switched on.
    engine::Material& shown = *paintable->getRenderer()->GetMaterial();
    ASSERT_EQ(shown.GetTexture("_MaskTexture"), &engine::Texture2D::Transparent()) << "no longer shown";
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 1.0f, 1.0f);  // nothing to paint into, no fault

    Paintable& next = AddSurface("Next", *quad);
    // The new surface receives its targets on this step, and the old ones are free by then.
    Step();
    engine::RenderTexture* const taken[] = {next.getMask(), next.getSupport(), next.getUVIslands(),
                                            next.getExtend()};
    // Only membership is checked, since a target may serve the next surface in another role than
    // before.
    for (engine::RenderTexture* t : taken)
        EXPECT_NE(std::find(std::begin(used), std::end(used), t), std::end(used));
    // Reused targets still held red paint at this spot, so a zero alpha shows that they were
    // cleared on the way.
    EXPECT_EQ(Texel(next.getSupport(), C, C)[3], 0) << "the last surface's paint is gone";
    EXPECT_EQ(Texel(next.getMask(), C, C)[3], 0);
    EXPECT_EQ(Texel(next.getUVIslands(), C, C)[3], 255) << "its own islands are drawn";

    paintable->GetSceneObject().SetActive(true);  // on again: fresh targets of its own
    ASSERT_NE(paintable->getMask(), nullptr);
    // The next surface now uses the old targets, so the returning one must get a mask that is none
    // of the four.
    for (engine::RenderTexture* t : taken) EXPECT_NE(paintable->getMask(), t);
    EXPECT_EQ(shown.GetTexture("_MaskTexture"), paintable->getExtend());
    // Switching a surface off loses its paint: it comes back empty.
    EXPECT_EQ(Texel(paintable->getSupport(), C, C)[3], 0);
}

// The islands map depends only on the mesh's texture layout: surfaces of one layout share one, drawn once,
// and it outlives them for the next level's surfaces.
TEST_F(PaintTest, SurfacesOfOneTextureLayoutShareTheirIslandsMapAcrossLevels) {
    // The island is the middle half of the texture in both directions, so there are texels on both
    // sides of its edge to read.
    std::shared_ptr<engine::Mesh> grid = Grid(4, 0.25f, 0.75f);
    Paintable& a = AddSurface("A", *grid);
    Paintable& b = AddSurface("B", *grid);
    Step();
    EXPECT_EQ(a.getUVIslands(), b.getUVIslands());
    EXPECT_NE(a.getUVIslands(), paintable->getUVIslands()) << "the quad's layout is another";
    // A shared map belongs to neither surface, so neither may give it up or clear it with its own
    // targets.
    EXPECT_FALSE(a.ownsIslands());
    engine::RenderTexture* shared = a.getUVIslands();
    // Both users are switched off before the next surface is added, so the map has to survive a
    // moment in which no active surface uses it.
    a.GetSceneObject().SetActive(false);
    b.GetSceneObject().SetActive(false);
    Paintable& next = AddSurface("Next", *grid);
    Step();
    EXPECT_EQ(next.getUVIslands(), shared);
    EXPECT_EQ(Texel(shared, 512, 512)[3], 255) << "inside the island";
    EXPECT_EQ(Texel(shared, 100, 100)[3], 0) << "outside it";
    // A stroke works on the surface's own three targets. Writing to the shared map would change
    // the island shape for the other surfaces of this layout.
    manager->paint(next, Vector3(0, 0, 0), 0.2f, 1.0f, 1.0f);
    EXPECT_EQ(Texel(shared, 100, 100)[3], 0) << "strokes never write the islands";
}

// A painting ball flies on real physics at a wall: the paintable quad (a thin box collider at the origin)
// or a bare box beside it that has no Paintable.
class PaintOnContactTest : public PaintTest {
protected:
    void SetUp() override {
        // The flag has to be set first because the base SetUp installs physics when it sees it.
        withPhysics = true;
        PaintTest::SetUp();
        // Half the thickness puts the face towards the ball at z = -0.05.
        paintable->GetSceneObject().AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        engine::SceneObject& bare = GetScene().CreateObject("Bare");
        bare.GetTransform().SetPosition(Vector3(5, 0, 0));
        // The bare box has the same size as the quad's collider, so both throws meet their wall
        // after the same flight.
        bare.AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        Step();
    }
    /// Throws a ball with a splash at the wall in front of `x`; returns it once it has struck.
    engine::ParticleSystem* ThrowAt(float x) {
        engine::SceneObject& ball = GetScene().CreateObject("Ball");
        engine::ParticleSystem* splash = nullptr;
        {
            // The batch lets the painter wake with its colour, radius and splash set, and the ball
            // begins its flight complete.
            engine::Scene::CreationBatch batch(GetScene());
            // The ball's front is at z = -0.9 and the wall's face at -0.05. At 6 units a second it
            // strikes after about 0.14 s, well within the 0.5 s stepped below.
            ball.GetTransform().SetPosition(Vector3(x, 0, -1));
            auto* body = ball.AddComponent<engine::Rigidbody>();
            ball.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            engine::SceneObject& splashObject = GetScene().CreateObject("Splash", &ball.GetTransform());
            splash = splashObject.AddComponent<engine::ParticleSystem>();
            // The splash must not start by itself, or finding it alive would say nothing about the
            // strike.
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
        // Paint stays on the quad between throws, so this check only works with the bare wall
        // first: after a painted strike the expected false could no longer hold.
        EXPECT_EQ(Texel(paintable->getSupport(), C, C)[3] > 0, c.painted) << c.target;
    }
}

class NullPaintTest : public PaintTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which then installs no GL server. The tests here must not
        // read texels back.
        useGl = false;
        PaintTest::SetUp();
    }
};

TEST_F(NullPaintTest, PaintingOnTheNullServerRecordsNothingAndDoesNotFail) {
    manager->paint(*paintable, Vector3(0, 0, 0), 0.2f, 0.5f, 0.5f);
    EXPECT_EQ(manager->Command().CommandCount(), 0u);
    // An empty command buffer would also be seen if paint had done nothing at all. The material
    // holding the stroke's values, with the default red, shows that the call went as far as
    // setting the stroke up.
    EXPECT_EQ(manager->PaintMaterial()->GetFloat("_PrepareUV"), 0.0f);
    EXPECT_EQ(manager->PaintMaterial()->GetColor("_PainterColor"), engine::Color(1, 0, 0, 1));
}

}  // namespace
