/*
 * Maps savable classes to names and names to factories, so that what TypeTag writes into a
 * document can be turned back into an object by Create. Both directions share one registry, filled
 * with the game's classes on first use and extended through Add.
 */
#include "game/foundation/save/SavableTypes.h"

#include <map>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "game/foundation/save/Savables.h"

namespace {
struct Registry {
    std::unordered_map<std::type_index, std::string> names;
    // The transparent comparison lets Create search with a string_view without building a string.
    std::map<std::string, std::function<std::shared_ptr<Savable>()>, std::less<>> factories;
};

template <class T>
void Put(Registry& r, std::string name) {
    // The name is copied here and moved on the next line, so the order of the two matters.
    r.names[std::type_index(typeid(T))] = name;
    r.factories[std::move(name)] = [] { return std::shared_ptr<Savable>(std::make_shared<T>()); };
}

Registry& TheRegistry() {
    // Built on the first call, so a registration made during static initialisation already finds
    // the game's classes in place.
    static Registry registry = [] {
        Registry r;
        // These names go into stored documents: after renaming one, elements saved under the old
        // name are skipped on loading.
        Put<CurrencySavable>(r, "CurrencySavable");
        Put<LevelIndexSavable>(r, "LevelIndexSavable");
        Put<RewardProgressSavable>(r, "RewardProgressSavable");
        Put<HPSavable>(r, "HPSavable");
        Put<CollectionSavable>(r, "CollectionSavable");
        Put<LastUnlockedCollectibleSavable>(r, "LastUnlockedCollectibleSavable");
        Put<PolicyAcceptedSavable>(r, "PolicyAcceptedSavable");
        Put<MusicSettingSavable>(r, "MusicSettingSavable");
        Put<AudioSettingSavable>(r, "AudioSettingSavable");
        Put<VibrationsSettingSavable>(r, "VibrationsSettingSavable");
        Put<ReducedMotionSettingSavable>(r, "ReducedMotionSettingSavable");
        Put<DeveloperModeSavable>(r, "DeveloperModeSavable");
        Put<FakeAdsSavable>(r, "FakeAdsSavable");
        return r;
    }();
    return registry;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

void SavableTypes::Add(std::type_index type, std::string className,
                       std::function<std::shared_ptr<Savable>()> create) {
    Registry& r = TheRegistry();
    // Adding a class or a name a second time replaces its earlier entry.
    r.names[type] = className;
    r.factories[std::move(className)] = std::move(create);
}

std::string SavableTypes::TypeTag(const Savable& savable) {
    const Registry& r = TheRegistry();
    // The lookup uses the object's runtime class, so a derived class needs its own registration
    // even when its base has one.
    auto it = r.names.find(std::type_index(typeid(savable)));
    SPLAT_ASSERT(it != r.names.end(), "a savable class without a registered name");
    return it->second + ", " + std::string(ModuleName);
}

std::shared_ptr<Savable> SavableTypes::Create(std::string_view typeTag) {
    // "HPSavable, SplatDuel" splits at the first comma into "HPSavable" and, once trimmed,
    // "SplatDuel"; a tag without a comma gives null.
    size_t comma = typeTag.find(',');
    if (comma == std::string_view::npos) return nullptr;
    std::string_view className = Trim(typeTag.substr(0, comma));
    std::string_view module = Trim(typeTag.substr(comma + 1));
    if (module != ModuleName) return nullptr;
    const Registry& r = TheRegistry();
    auto it = r.factories.find(className);
    return it == r.factories.end() ? nullptr : it->second();
}
