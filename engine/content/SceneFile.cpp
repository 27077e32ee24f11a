/*
 * Turns a scene document into live objects. FromJson makes a trial build and keeps the node list
 * only if that adds no problems; BuildInto later builds the kept list into a real scene. Load and
 * LoadAtEndOfFrame install the same kind of builder on the scene and differ in when it is rebuilt.
 */
#include "engine/content/SceneFile.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonValues.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// Captures the path by value, because the scene keeps the function after the caller returns. The
// asset is looked up again on each run, and nothing is built if that lookup gives null.
std::function<void(Scene&)> BuilderOf(const std::string& contentPath) {
    return [contentPath](Scene& scene) {
        if (SceneFile* file = AssetDatabase::Load<SceneFile>(contentPath)) file->BuildInto(scene);
    };
}

}  // namespace

std::vector<SceneObject*> SceneFile::BuildInto(Scene& scene) const {
    ContentProblems problems;
    std::vector<SceneObject*> roots;
    {
        // Declared before the builder, so it is destroyed after it. Finish must run inside this
        // block: the hooks wait for the batch, and they need every field filled.
        Scene::CreationBatch batch(scene);
        ObjectTreeBuilder builder(scene, problems);
        roots = builder.BuildScene(objects_, ContentPath(), "/objects");
        builder.Finish();
    }
    problems.LogErrors();
    return roots;
}

std::unique_ptr<SceneFile> SceneFile::FromJson(const json& document, const std::string& contentPath,
                                               ContentProblems& problems) {
    // The caller's list may already hold problems, so success is judged by growth: 2 on entry and
    // 3 at the end means this file is refused.
    size_t before = problems.Count();
    JsonValues::ReportUnknownKeys(document, {"class", "objects"}, contentPath, "", problems);
    auto objects = document.find("objects");
    if (objects == document.end()) {
        problems.Add(contentPath, "", "missing \"objects\" list");
        return nullptr;
    }
    ObjectTreeBuilder::CheckByBuilding(contentPath, problems,
                                       [&](ObjectTreeBuilder& builder, Transform* parent) {
                                           builder.BuildScene(*objects, contentPath, "/objects", parent);
                                       });
    if (problems.Count() != before) return nullptr;
    auto file = std::make_unique<SceneFile>();
    file->objects_ = *objects;
    file->SetContentPath(contentPath);
    file->SetClassName("Scene");
    return file;
}

bool SceneFile::Load(Scene& scene, const std::string& contentPath) {
    // Loaded before anything is destroyed, so a missing or refused file leaves the current objects
    // in place.
    if (!AssetDatabase::Load<SceneFile>(contentPath)) return false;
    // Held weakly: a destroy hook may take other roots with it.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : scene.Roots()) roots.emplace_back(root);
    for (Ref<SceneObject>& root : roots)
        if (root && !root->KeepAcrossLoads()) scene.DestroyImmediate(*root);
    scene.SetBuilder(BuilderOf(contentPath));
    scene.Load();
    return true;
}

bool SceneFile::LoadAtEndOfFrame(Scene& scene, const std::string& contentPath) {
    if (!AssetDatabase::Load<SceneFile>(contentPath)) return false;
    scene.SetBuilder(BuilderOf(contentPath));
    scene.RequestReload();
    return true;
}

}  // namespace engine
