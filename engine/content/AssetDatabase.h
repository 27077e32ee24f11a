#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Every asset by content path, loaded once and shared by every holder for the whole run.
/// A JSON file names its class: {"class": "FloatVariable", "fields": {"Value": 3}}; other files are loaded by
/// the loader registered for their suffix ("png" -> Texture2D). A file with faults is refused: each fault
/// goes to the log as "<file>: <json path>: <problem>", Load answers nullptr, and later loads answer nullptr
/// without repeating the report.
class AssetDatabase {
public:
    /// Makes the asset of a file; nullptr when it cannot (the loader logs why).
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& contentPath)>;
    /// Makes the asset of a parsed JSON document of a class with a format of its own (templates, scenes).
    /// Faults go to `problems`; the asset is refused when there are any.
    using JsonLoader = std::function<std::unique_ptr<Asset>(
        const nlohmann::json& document, const std::string& contentPath, ContentProblems& problems)>;

    /// Loads files ending in `suffix` ("png", "font.json") as `type`; the longest matching suffix wins.
    static void RegisterLoader(std::string suffix, const TypeInfo* type, Loader load);
    /// The same with a typed function returning std::shared_ptr<T> (shared ownership) or T* (owned by the
    /// function's own cache for the whole run).
    template <class T, class F>
    static void RegisterLoader(std::string suffix, F load);
    /// JSON files whose "class" is `type` are read by `load` instead of as plain fields.
    static void RegisterJsonFormat(const TypeInfo* type, JsonLoader load);

    /// The asset at a content path, or nullptr with the reason in `whyNot` (missing file, refused file, ...).
    static Asset* Load(const std::string& contentPath, std::string* whyNot = nullptr);
    /// The same, nullptr also when the asset is not a T (with a logged error).
    template <class T>
    static T* Load(const std::string& contentPath, std::string* whyNot = nullptr);

    /// The class a file would load as, without loading it: its JSON "class" or its loader's class.
    /// nullptr when the file is not an asset (or its class is unknown).
    static const TypeInfo* ClassOf(const std::string& contentPath);
    /// The faults that made a file be refused (empty when it loaded or was never tried).
    static std::vector<ContentProblem> ProblemsOf(const std::string& contentPath);
    /// Whether a file has a registered loader or is a JSON file.
    static bool HasLoaderFor(const std::string& contentPath);

    /// Forgets every asset (tests, or after the content folder changed). Refs to them test false.
    static void UnloadAll();
    /// Drops the registered loaders too (tests).
    static void ResetLoaders();
};

template <class T, class F>
void AssetDatabase::RegisterLoader(std::string suffix, F load) {
    RegisterLoader(std::move(suffix), TypeInfoOf<T>(),
                   [load](const std::string& path) -> std::shared_ptr<Asset> {
                       auto result = load(path);
                       if constexpr (std::is_pointer_v<decltype(result)>)
                           return std::shared_ptr<Asset>(result, [](Asset*) {});
                       else
                           return std::static_pointer_cast<Asset>(result);
                   });
}

template <class T>
T* AssetDatabase::Load(const std::string& contentPath, std::string* whyNot) {
    Asset* asset = Load(contentPath, whyNot);
    if (!asset) return nullptr;
    if (T* t = dynamic_cast<T*>(asset)) return t;
    std::string why =
        "\"" + contentPath + "\" is a " + asset->ClassName() + ", not a " + TypeInfoOf<T>()->name;
    if (whyNot)
        *whyNot = why;
    else
        Log::Error(why);
    return nullptr;
}

}  // namespace engine
