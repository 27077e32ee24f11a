#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Scene;
class SceneObject;

/// What a player could see of one UI element.
struct UIElementState {
    std::string path;      ///< "Root/Panel/Button", the path Scene::Find takes
    Rect pixels;           ///< on screen, origin bottom-left
    float alpha = 1;       ///< the groups' alpha times the graphic's own
    float groupAlpha = 1;  ///< the groups' alpha alone
    bool interactable = false;
    std::optional<std::string> text;  ///< a label's text
    /// Shown at all: active and its groups not faded out. A button's own graphic may be a clear hit area
    /// whose children draw it, so the graphic's alpha does not count.
    bool Visible() const { return groupAlpha > 0.01f; }
};

/// Reads the UI the way scripts need it: by object path, with visibility, input and text.
class UIProbe {
public:
    /// Every active element of every root canvas, in drawing order (containers without a graphic left out).
    static std::vector<UIElementState> ActiveElements(const Scene& scene);
    /// The element at `path` (active objects on a canvas only); nothing when there is none, `reason` says
    /// why.
    static std::optional<UIElementState> Inspect(const Scene& scene, const std::string& path,
                                                 std::string& reason);
    /// The object's path from its root.
    static std::string PathOf(const SceneObject& object);
};

}  // namespace engine
