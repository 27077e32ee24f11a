#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The project's layer names: content/project.json "layers", a list whose index is the layer number
/// (empty strings leave a layer unnamed). Read on first use and again after Reload.
class LayerNames {
public:
    /// The layer of a name, or -1.
    static int Find(std::string_view name);
    /// The name of a layer, or empty.
    static std::string NameOf(int layer);
    /// Reads the project file again (after the content folder changed).
    static void Reload();

private:
    static std::vector<std::string>& Names();
};

}  // namespace engine
