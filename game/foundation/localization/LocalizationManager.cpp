/*
 * Answers text lookups from languages held in a State that belongs to the current engine context.
 * Each lookup first calls TryInitialize, which parses the tables once and picks a language; Find
 * then resolves the key, and the key itself stands in for a missing text. SetLanguage changes only
 * the current index, and UsePseudoLocale adds a generated language to the same list. Reset drops
 * the languages but keeps a replaced table source, so the next lookup loads from it again.
 */
#include "game/foundation/localization/LocalizationManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/localization/PseudoLocale.h"

namespace {
struct State {
    bool isInitialized = false;
    std::vector<Language> languages;
    int currentLanguage = -1;  // index into languages; -1 when there is none
    std::function<std::vector<TextAsset>()> source;
};
State& S() {
    return engine::EngineContext::Current().Get<State>();
}

// The packaged text assets of the folder "Localization" (and its subfolders), named by file stem.
std::vector<TextAsset> PackagedTables() {
    std::vector<TextAsset> assets;
    for (const engine::TextAsset* asset :
         engine::Resources::LoadTextAssets(std::string(LocalizationManager::ResourcesFolder)))
        assets.push_back({asset->Name(), asset->Text()});
    return assets;
}

// The pointer leads into the languages vector and holds only until that vector changes.
const Language* Current() {
    const State& s = S();
    return s.currentLanguage >= 0 ? &s.languages[static_cast<size_t>(s.currentLanguage)] : nullptr;
}

const std::string* Find(const std::string& key) {
    const Language* language = Current();
    if (!language) return nullptr;
    auto it = language->Terms.find(key);
    // An empty cell counts as missing, so an untranslated text shows as its key rather than as a
    // blank.
    return it == language->Terms.end() || it->second.empty() ? nullptr : &it->second;
}
}  // namespace

void LocalizationManager::TryInitialize() {
    State& s = S();
    if (s.isInitialized) return;
    s.languages = LocalizationParser::ParseLanguages(s.source ? s.source() : PackagedTables());
    AutodetectLanguage();
    // Set last: if loading throws, the next lookup tries again.
    s.isInitialized = true;
}

// Works on the State directly; calling a public lookup from here would enter TryInitialize again,
// as the flag is still false.
void LocalizationManager::AutodetectLanguage() {
    State& s = S();
    for (const Language& language : s.languages) engine::Log::Info("Language: " + language.Name);
    std::string system(engine::SystemLanguageName(engine::Device::SystemLanguage()));
    // Names must match exactly, case included: with English and German loaded in that order, the
    // system name German gives index 1.
    auto match = std::find_if(s.languages.begin(), s.languages.end(),
                              [&](const Language& l) { return l.Name == system; });
    if (match != s.languages.end())
        s.currentLanguage = static_cast<int>(match - s.languages.begin());
    else
        s.currentLanguage = s.languages.empty() ? -1 : 0;
}

std::string LocalizationManager::Localize(const std::string& key) {
    TryInitialize();
    const std::string* text = Find(key);
    return text ? *text : key;
}

std::vector<std::string> LocalizationManager::LocalizeArray(const std::string& key) {
    TryInitialize();
    const std::string* text = Find(key);
    if (!text) return {key};
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, and is_array then refuses it.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_array() || parsed.empty()) return {key};
    std::vector<std::string> out;
    for (const auto& element : parsed) {
        // One element of another type rejects the whole list: ["a", 1] gives just the key.
        if (!element.is_string()) return {key};
        out.push_back(element.get<std::string>());
    }
    return out;
}

std::string LocalizationManager::GetCurrentLanguage() {
    TryInitialize();
    const Language* language = Current();
    return language ? language->Name : "";
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
    TryInitialize();
    std::vector<std::string> names;
    for (const Language& language : S().languages) names.push_back(language.Name);
    return names;
}

void LocalizationManager::SetLanguage(int index) {
    State& s = S();
    if (index < 0 || static_cast<size_t>(index) >= s.languages.size()) {
        engine::Log::Warning("[LocalizationManager] No language at index " + std::to_string(index));
        return;
    }
    s.currentLanguage = index;
    LocalizationChanged().Invoke();
}

void LocalizationManager::UsePseudoLocale() {
    // Loading must come first: a load after the insertion would replace the list and drop the
    // added language.
    TryInitialize();
    State& s = S();
    auto pseudo = std::find_if(s.languages.begin(), s.languages.end(),
                               [](const Language& l) { return l.Name == PseudoLocale::LanguageName; });
    if (pseudo == s.languages.end()) {
        Language made{std::string(PseudoLocale::LanguageName)};
        if (!s.languages.empty())
            for (const auto& [key, text] : s.languages.front().Terms)
                made.Terms[key] = PseudoLocale::Transform(text);
        s.languages.push_back(std::move(made));
        // push_back may move the vector's storage, so the iterator found above can no longer be
        // used.
        pseudo = s.languages.end() - 1;
    }
    SetLanguage(static_cast<int>(pseudo - s.languages.begin()));
}

void LocalizationManager::SetTableSource(std::function<std::vector<TextAsset>()> source) {
    Reset();
    S().source = std::move(source);
}

void LocalizationManager::Reset() {
    State& s = S();
    s.isInitialized = false;
    s.languages.clear();
    s.currentLanguage = -1;
}
