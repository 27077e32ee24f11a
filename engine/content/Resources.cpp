/*
 * Finds packaged assets by walking the resource folder on disk and filtering the sorted content
 * paths. LoadAll and LoadTextAssets both take their paths from Files and ask the asset database
 * for a path's class before loading, so a file of another known class is not passed to Load.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentRoot.h"

namespace engine {

std::vector<std::string> Resources::Files(const std::string& folder) {
    std::vector<std::string> out;
    std::string base = folder.empty() ? std::string(kFolder) : std::string(kFolder) + "/" + folder;
    std::error_code ec;
    std::filesystem::path dir = ContentRoot::Resolve(base);
    if (!std::filesystem::is_directory(dir, ec)) return out;
    // The error_code overloads do not throw on a failed step: the loop ends and the paths found so
    // far are kept.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Made relative and joined with forward slashes: "a/b.json" found under folder "x" becomes
        // "resources/x/a/b.json".
        std::string rel = it->path().lexically_relative(dir).generic_string();
        out.push_back(base + "/" + rel);
    }
    // Directory iteration has no specified order, so the promised path order comes from this sort.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Asset*> Resources::LoadAll(const TypeInfo* type, const std::string& folder) {
    std::vector<Asset*> out;
    for (const std::string& path : Files(folder)) {
        if (!AssetDatabase::HasLoaderFor(path)) continue;
        const TypeInfo* cls = AssetDatabase::ClassOf(path);
        if (!cls) {
            // Unreadable, or naming no known class: loading it reports why (once) and refuses it.
            AssetDatabase::Load(path, nullptr);
            continue;
        }
        if (type && !cls->IsA(type)) continue;
        if (Asset* a = AssetDatabase::Load(path)) out.push_back(a);
    }
    return out;
}

std::vector<TextAsset*> Resources::LoadTextAssets(const std::string& folder) {
    std::vector<TextAsset*> out;
    const TypeInfo* text = TypeInfoOf<TextAsset>();
    for (const std::string& path : Files(folder)) {
        if (AssetDatabase::ClassOf(path) != text) continue;
        if (auto* t = dynamic_cast<TextAsset*>(AssetDatabase::Load(path))) out.push_back(t);
    }
    return out;
}

}  // namespace engine
