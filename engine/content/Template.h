#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentProblems.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

/// A template object: the JSON description of an object tree, {"class": "Template", "root": {node}}, that
/// Instantiate copies into a scene. Checked once when loaded (a faulty template is refused), so copies are
/// made without faults.
class Template : public Asset {
public:
    /// The root object node.
    const nlohmann::json& Root() const { return root_; }
    /// The root's name in the data (copies add "(Clone)").
    std::string RootName() const;

    /// Reads and checks a document; nullptr with the faults in `problems`. `contentPath` names the file in
    /// messages.
    static std::unique_ptr<Template> FromJson(const nlohmann::json& document, const std::string& contentPath,
                                              ContentProblems& problems);

private:
    nlohmann::json root_;
};

/// Suffix of every copy's name: a template "Ball" makes objects "Ball(Clone)".
inline constexpr const char* kCloneSuffix = "(Clone)";

/// Copies a template into `scene` (the active scene when none is given) as a child of `parent` (a root when
/// null), at the template's own local placement. The whole tree is built and every field set, then each new
/// component gets Awake then OnEnable, in creation order: depth-first, parents before children, components
/// in listed order. Start follows at the next frame's Start stage. Nullptr (logged) when there is no scene.
SceneObject* Instantiate(const Template& original, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& original, Scene& scene, Transform* parent = nullptr);
/// The same at a world position and rotation.
SceneObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
/// A held template reference; nullptr (logged) when it is empty.
SceneObject* Instantiate(const Ref<Template>& original, Transform* parent = nullptr);
SceneObject* Instantiate(const Ref<Template>& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

}  // namespace engine
