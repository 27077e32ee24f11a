/*
 * Checks template documents and copies them into scenes. FromJson accepts a document only after a
 * trial build without new problems, then stores its root node. The Instantiate overloads settle
 * which scene to use and whether a placement is given, and all of them end in Build, which creates
 * the tree, places it, fills its fields and renames the root inside one creation batch.
 */
#include "engine/content/Template.h"

#include "engine/content/JsonValues.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// `position` and `rotation` go together: only `position` is tested, so a caller that passes one
// must pass both. With null the root keeps the placement its own node gives.
SceneObject* Build(const Template& original, Scene& scene, Transform* parent, const Vector3* position,
                   const Quaternion* rotation) {
    ContentProblems problems;
    SceneObject* root = nullptr;
    {
        Scene::CreationBatch batch(scene);
        ObjectTreeBuilder builder(scene, problems);
        root = builder.BuildTemplate(original.Root(), original.ContentPath(), "/root", parent);
        // Placed before the batch ends, so the new components' hooks already see the requested
        // world position and rotation.
        if (root && position) root->GetTransform().SetPositionAndRotation(*position, *rotation);
        builder.Finish();
        // Renamed last, so both build passes work with the name as written in the data.
        if (root) root->SetName(root->Name() + kCloneSuffix);
    }
    problems.LogErrors();
    return root;
}

// A parent decides the scene, even when another one is active. The active scene is asked for only
// without a parent, and null is returned only when there is none.
Scene* SceneFor(Transform* parent) {
    if (parent) return &parent->GetScene();
    Scene* scene = Scene::Active();
    if (!scene) Log::Error("[Instantiate] There is no active scene to put the copy in");
    return scene;
}

}  // namespace

// A missing or non-string name gives "Object"; an empty string is returned as it is.
std::string Template::RootName() const {
    auto it = root_.find("name");
    return it != root_.end() && it->is_string() ? it->get<std::string>() : std::string("Object");
}

std::unique_ptr<Template> Template::FromJson(const json& document, const std::string& contentPath,
                                             ContentProblems& problems) {
    // Remembered so that problems already in the list do not count against this template.
    size_t before = problems.Count();
    JsonValues::ReportUnknownKeys(document, {"class", "root"}, contentPath, "", problems);
    auto root = document.find("root");
    if (root == document.end()) {
        problems.Add(contentPath, "", "missing \"root\" object");
        return nullptr;
    }
    // Tested before the trial build, which expects a node. A root such as [] or 5 is reported at
    // "/root" with the kind that was found.
    if (!root->is_object()) {
        problems.Add(contentPath, "/root", "expected an object node, found " + JsonValues::KindOf(*root));
        return nullptr;
    }
    ObjectTreeBuilder::CheckByBuilding(contentPath, problems,
                                       [&](ObjectTreeBuilder& builder, Transform* parent) {
                                           builder.BuildTemplate(*root, contentPath, "/root", parent);
                                       });
    if (problems.Count() != before) return nullptr;
    auto t = std::make_unique<Template>();
    // Copies the JSON, so the template does not depend on the caller's document staying alive.
    t->root_ = *root;
    t->SetContentPath(contentPath);
    t->SetClassName("Template");
    return t;
}

SceneObject* Instantiate(const Template& original, Transform* parent) {
    Scene* scene = SceneFor(parent);
    return scene ? Build(original, *scene, parent, nullptr, nullptr) : nullptr;
}

// Takes the scene as given, without asking for the active one, so it also works when no scene is
// active.
SceneObject* Instantiate(const Template& original, Scene& scene, Transform* parent) {
    return Build(original, scene, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    Scene* scene = SceneFor(parent);
    // Passing the addresses is fine because Build uses them only during this call.
    return scene ? Build(original, *scene, parent, &position, &rotation) : nullptr;
}

// Tests the reference before dereferencing it, then hands over to the overload that takes a plain
// template.
SceneObject* Instantiate(const Ref<Template>& original, Transform* parent) {
    if (!original) {
        Log::Error("[Instantiate] The template to copy is missing");
        return nullptr;
    }
    return Instantiate(*original, parent);
}

SceneObject* Instantiate(const Ref<Template>& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    if (!original) {
        Log::Error("[Instantiate] The template to copy is missing");
        return nullptr;
    }
    return Instantiate(*original, position, rotation, parent);
}

}  // namespace engine
