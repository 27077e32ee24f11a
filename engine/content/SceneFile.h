#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/scene/Asset.h"

namespace engine {

class Scene;
class SceneObject;

/// A scene file: {"class": "Scene", "objects": [node, ...]}, the root objects of a scene. Checked once when
/// loaded; a faulty scene file is refused.
class SceneFile : public Asset {
public:
    const nlohmann::json& Objects() const { return objects_; }

    /// Builds every object into `scene` inside one creation batch: all objects and fields first, then Awake
    /// then OnEnable per component in creation order. Start runs at the next frame's Start stage.
    std::vector<SceneObject*> BuildInto(Scene& scene) const;

    static std::unique_ptr<SceneFile> FromJson(const nlohmann::json& document, const std::string& contentPath,
                                               ContentProblems& problems);

    /// Replaces the scene's objects (those kept across loads stay) with the file's, now, and makes the file
    /// the scene's builder, so Scene::RequestReload rebuilds it. False (scene untouched) when the file is
    /// missing or refused. Not for use inside a hook of an object of that scene: use LoadAtEndOfFrame.
    static bool Load(Scene& scene, const std::string& contentPath);
    /// The same at the end of the current frame.
    static bool LoadAtEndOfFrame(Scene& scene, const std::string& contentPath);

private:
    nlohmann::json objects_;
};

}  // namespace engine
