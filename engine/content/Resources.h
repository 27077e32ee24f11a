#pragma once
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TextAsset.h"

namespace engine {

/// The packaged resources: every asset under content/resources/, found by class or by folder.
class Resources {
public:
    /// The folder below the content root that holds them.
    static constexpr const char* kFolder = "resources";

    /// Every asset of class `type` or a class derived from it (every asset when `type` is null) in
    /// resources/`folder` and its subfolders (all of resources/ when `folder` is empty), in path order.
    /// Files with faults are reported on the log and left out.
    static std::vector<Asset*> LoadAll(const TypeInfo* type, const std::string& folder = "");
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder = "");
    /// Every text asset of resources/`folder` and its subfolders, in path order.
    static std::vector<TextAsset*> LoadTextAssets(const std::string& folder);
    /// One asset by its path inside resources/ ("KeyManagement/KeyManager.json"); nullptr (logged) when
    /// absent.
    template <class T>
    static T* Load(const std::string& pathInResources) {
        return AssetDatabase::Load<T>(std::string(kFolder) + "/" + pathInResources);
    }
    /// Content paths of every file in resources/`folder` and its subfolders, in path order.
    static std::vector<std::string> Files(const std::string& folder = "");
};

template <class T>
std::vector<T*> Resources::LoadAll(const std::string& folder) {
    const TypeInfo* type = TypeInfoOf<T>();
    // A class nobody registered cannot be matched by name: look at every asset instead.
    std::vector<Asset*> found = LoadAll(type->name.empty() ? nullptr : type, folder);
    std::vector<T*> out;
    for (Asset* a : found)
        if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
}

}  // namespace engine
