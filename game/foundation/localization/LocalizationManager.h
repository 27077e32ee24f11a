#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/localization/Language.h"
#include "game/foundation/localization/LocalizationParser.h"

/// Looks texts up by key in the current language. The tables are loaded on the first lookup and the
/// language matching the device's system language is chosen (else the first of the tables).
class LocalizationManager {
public:
    static constexpr std::string_view ResourcesFolder = "Localization";

    /// The current language's text for `key`; the key itself when there is none or it is empty.
    static std::string Localize(const std::string& key);
    /// The text for `key` read as a non-empty JSON array of strings; otherwise just the key.
    static std::vector<std::string> LocalizeArray(const std::string& key);
    static std::string GetCurrentLanguage();
    /// Every language name, in column order.
    static std::vector<std::string> GetSupportedLanguages();
    /// Makes the language at `index` current and raises LocalizationChanged. Loads nothing: callers
    /// get the list first. An index outside the list is refused with a warning.
    static void SetLanguage(int index);

    /// Developer mode: adds the pseudo-language (PseudoLocale, made from the first language's texts) to
    /// the languages if it is not there yet, makes it current and raises LocalizationChanged; every
    /// label then shows its accented, 30 % longer text. SetLanguage(0) goes back. Loads first if needed.
    static void UsePseudoLocale();

    /// Where the tables come from: every text asset of the resources folder "Localization" unless
    /// replaced (tests). Replacing, like Reset, makes the next lookup load again.
    static void SetTableSource(std::function<std::vector<TextAsset>()> source);
    static void Reset();

private:
    static void TryInitialize();
    static void AutodetectLanguage();
};
