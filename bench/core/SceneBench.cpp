#include <benchmark/benchmark.h>

#include "bench/core/FrameBench.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

class Spinner : public Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

// A template-sized hierarchy: a root, four branches of four children each, and three more leaves,
// 20 objects with a component on each, built in one creation batch and destroyed.
void BM_InstantiateAndDestroy20ObjectHierarchy(benchmark::State& state) {
    Application app;
    Scene& scene = app.GetScene();
    for (auto _ : state) {
        SceneObject* root;
        {
            Scene::CreationBatch batch(scene);
            root = &scene.CreateObject("Root");
            root->AddComponent<Spinner>();
            int made = 1;
            for (int b = 0; b < 4; ++b) {
                SceneObject& branch = scene.CreateObject("Branch", &root->GetTransform());
                branch.AddComponent<Spinner>();
                ++made;
                for (int c = 0; c < 4; ++c, ++made)
                    scene.CreateObject("Leaf", &branch.GetTransform()).AddComponent<Spinner>();
            }
            for (; made < 20; ++made)
                scene.CreateObject("Leaf", &root->GetTransform()).AddComponent<Spinner>();
        }
        benchmark::DoNotOptimize(scene.ObjectCount());
        scene.DestroyImmediate(*root);
        scene.RunEndOfFrame();  // tidies the scene's lists as a frame would
    }
}
BENCHMARK(BM_InstantiateAndDestroy20ObjectHierarchy);

void BM_Update1000Components(benchmark::State& state) {
    Application app;
    for (int i = 0; i < 1000; ++i) app.GetScene().CreateObject("Spinner").AddComponent<Spinner>();
    bench::RunFrames(state, app);
}
BENCHMARK(BM_Update1000Components);

}  // namespace
