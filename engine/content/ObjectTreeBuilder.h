#pragma once
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/content/SceneScope.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Builds scene objects from the object nodes of templates and scene files, in two passes: first every
/// object and component of the tree (nested templates included), then every component's fields, so that
/// references may point anywhere inside the new tree. Runs no hooks itself: callers build inside a
/// Scene::CreationBatch (or under an inactive object, to only check the data).
class ObjectTreeBuilder {
public:
    ObjectTreeBuilder(Scene& scene, ContentProblems& problems);
    ~ObjectTreeBuilder();
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    /// A template's root node and its subtree under `parent`; nullptr when the node itself is unusable.
    SceneObject* BuildTemplate(const nlohmann::json& root, const std::string& file, const std::string& path,
                               Transform* parent);
    /// A scene file's list of top-level nodes: scene roots, or children of `parent` when one is given.
    std::vector<SceneObject*> BuildScene(const nlohmann::json& objects, const std::string& file,
                                         const std::string& path, Transform* parent = nullptr);
    /// Second pass: reads every component's fields, then the nested templates' overrides, in creation order.
    void Finish();

    /// How a template or scene file is checked when it loads: `build` builds its tree under the parent it
    /// is given, an inactive object of a private scene, so no hook runs and only the faults matter; when
    /// `problems` is still empty afterwards, the data rules are checked on what was built. A file that the
    /// open content check cache says passed for these very files and program is not built again.
    static void CheckByBuilding(const std::string& file, ContentProblems& problems,
                                const std::function<void(ObjectTreeBuilder&, Transform* parent)>& build);

private:
    struct Scope;
    struct FillJob;

    SceneObject* BuildNode(const nlohmann::json& node, const std::string& file, const std::string& path,
                           Transform* parent, Scope& scope, bool top);
    SceneObject* BuildInstance(const nlohmann::json& node, const std::string& file, const std::string& path,
                               Transform* parent, Scope& scope, bool top);
    SceneObject* BuildNested(const std::string& contentPath, const std::string& file,
                             const std::string& refPath, Transform* parent, Scope& inner);
    SceneObject* BuildModel(const std::string& contentPath, const std::string& file,
                            const std::string& refPath, Transform* parent);
    SceneObject* CreateObject(const nlohmann::json& node, const std::string& file, const std::string& path,
                              Transform* parent, int transformEntry);
    void ApplyObjectSettings(SceneObject& object, const nlohmann::json& node, const std::string& file,
                             const std::string& path);
    void ApplyTransform(SceneObject& object, const nlohmann::json& node, const std::string& file,
                        const std::string& path, int transformEntry);
    void AddComponents(SceneObject& object, const nlohmann::json& node, const std::string& file,
                       const std::string& path, Scope& scope, int transformEntry);
    void AddChildren(SceneObject& object, const nlohmann::json& node, const std::string& file,
                     const std::string& path, Scope& scope);
    void QueueOverrides(SceneObject& instance, const nlohmann::json& node, const std::string& file,
                        const std::string& path, Scope& outer, Scope& inner);
    void RunOverride(const FillJob& job);
    Scope& NewScope();

    Scene& scene_;
    ContentProblems& problems_;
    std::deque<Scope> scopes_;  // stable addresses: jobs point at them
    std::vector<FillJob> jobs_;
};

}  // namespace engine
