/*
 * Fills a scene with a fixed layout of lit meshes, so runs with the same detail setting place the
 * same objects. Materials come first because every mesh added later is handed a raw pointer to
 * one, while the shared owners stay in the struct's vector. The particle effect is built last and
 * simulated ahead, so the first rendered frame already carries its full load.
 */
#include "bench/render/DuelScene.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Transform.h"

namespace bench {

using namespace engine;

// Expects materials to be empty on entry: the mesh loop takes its colours from indexes 0 to 5, so
// the palette must be pushed before the ground and wall.
void DuelScene::Build(Scene& scene, bool lowPoly) {
    auto lit = RenderAssets::LoadShader("shaders/Lit.shader");
    const Color palette[] = {{1, 0.35f, 0.3f, 1}, {0.3f, 0.8f, 1, 1},  {1, 0.85f, 0.2f, 1},
                             {0.5f, 1, 0.4f, 1},  {0.9f, 0.45f, 1, 1}, {1, 0.6f, 0.2f, 1}};
    for (const Color& c : palette) {
        materials.push_back(std::make_shared<Material>(lit));
        materials.back()->SetColor("_Color", c);
    }
    auto ground = std::make_shared<Material>(lit);
    ground->SetColor("_Color", Color(0.55f, 0.85f, 0.55f, 1));
    ground->EnableKeyword("USE_VERTEX_LIGHTING");  // flat surfaces: per-vertex lighting is exact
    materials.push_back(ground);
    auto wall = std::make_shared<Material>(lit);
    wall->SetColor("_Color", palette[1]);
    wall->EnableKeyword("USE_VERTEX_LIGHTING");
    materials.push_back(wall);

    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 3, -8});
    cam.GetTransform().SetRotation(Quaternion::Euler(15, 0, 0));
    cam.AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.8f, 1, 1);
    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<Light>()->color = Color(0.85f, 0.85f, 0.8f, 1);

    auto add = [&](std::shared_ptr<Mesh> mesh, Vector3 pos, Vector3 scale, Material* m, Vector3 euler = {}) {
        SceneObject& o = scene.CreateObject(mesh->Name());
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetRotation(Quaternion::Euler(euler));
        o.GetTransform().SetLocalScale(scale);
        // The move empties mesh, so its name has to be read before this step.
        o.AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        o.AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    };
    add(MeshPrimitives::Plane(), {0, 0, 5}, {3, 1, 3}, ground.get());
    add(MeshPrimitives::Quad(), {0, 5, 20}, {40, 14, 1}, wall.get());
    // Only the round shapes depend on lowPoly. Each mesh is created once and shared by 15 of the
    // 60 objects.
    std::shared_ptr<Mesh> shapes[] = {MeshPrimitives::Cube(),
                                      lowPoly ? MeshPrimitives::Sphere(16, 10) : MeshPrimitives::Sphere(),
                                      lowPoly ? MeshPrimitives::Capsule(16, 4) : MeshPrimitives::Capsule(),
                                      lowPoly ? MeshPrimitives::Cylinder(16) : MeshPrimitives::Cylinder()};
    for (int i = 0; i < 60; ++i) {
        // Ten columns by six rows; i / 10 must stay an integer division. For i = 37, x is 2.5
        // (2.75 once spaced), z is 7.6, and the object is a sphere in palette colour 1 at scale
        // 0.65.
        float x = static_cast<float>(i % 10) - 4.5f, z = static_cast<float>(i / 10) * 2.2f + 1;
        float s = 0.55f + 0.1f * static_cast<float>(i % 3);
        add(shapes[i % 4], {x * 1.1f, s, z}, {s, s, s}, materials[i % 6].get(), {0, i * 17.0f, 0});
    }
    SceneObject& fountain = scene.CreateObject("Fountain");
    fountain.GetTransform().SetPosition({0, 0.5f, 2});
    fountain.GetTransform().SetRotation(Quaternion::Euler(-90, 0, 0));
    auto* ps = fountain.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->startLifetime = 2;
    ps->rateOverTime = 100;  // 200 alive once running
    ps->startSpeed = 6;
    ps->gravityModifier = 0.5f;
    ps->startSize = 0.25f;
    ps->shapeAngle = 20;
    ps->startColor = ParticleColor::Between(Color(1, 0.3f, 0.6f, 1), Color(1, 0.9f, 0.2f, 1));
    ps->blend = ParticleBlend::Additive;
    ps->Play();
    // Together these steps cover 2.52 s, longer than the 2 s lifetime, so the oldest particles
    // have expired and the count has levelled off at 100 * 2.
    ps->Simulate(0.02f);
    for (int i = 0; i < 150; ++i) ps->Simulate(1.0f / 60);
}

}  // namespace bench
