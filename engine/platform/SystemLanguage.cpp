/*
 * Turns locale strings and the locale environment variables into a SystemLanguage, and a
 * SystemLanguage back into its English name. DetectSystemLanguage picks the value of one variable
 * and passes it to SystemLanguageFromLocale, which cuts it down to a language code and looks that
 * up in kCodes. For Chinese the remainder of the tag then chooses between the simplified,
 * traditional and plain values. SystemLanguageName goes the other way by using the enum value as
 * an index into kNames. Both tables are constant and nothing is remembered between calls.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Indexed by enum value, so the names must stand in the enum's order and Unknown must stay its
// last enumerator, since it sets the size. A surplus name fails to compile, but a forgotten one
// compiles and leaves an empty view at the end.
constexpr std::array<std::string_view, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown"};

// ISO 639 codes (two- and three-letter, plus the withdrawn ones old systems still report).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},      {"afr", SystemLanguage::Afrikaans},
    {"ar", SystemLanguage::Arabic},         {"ara", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},         {"eus", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},     {"bel", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},      {"bul", SystemLanguage::Bulgarian},
    {"ca", SystemLanguage::Catalan},        {"cat", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},          {"ces", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},         {"dan", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},          {"nld", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},        {"eng", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},       {"est", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},        {"fao", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},        {"fin", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},         {"fra", SystemLanguage::French},
    {"de", SystemLanguage::German},         {"deu", SystemLanguage::German},
    {"el", SystemLanguage::Greek},          {"ell", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},         {"iw", SystemLanguage::Hebrew},
    {"heb", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"hun", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"isl", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},     {"ind", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},        {"ita", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},       {"jpn", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},         {"kor", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},        {"lav", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},     {"lit", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},      {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},      {"nor", SystemLanguage::Norwegian},
    {"nob", SystemLanguage::Norwegian},     {"nno", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},         {"pol", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},     {"por", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},       {"mo", SystemLanguage::Romanian},
    {"ron", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"rus", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian},  {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian},  {"srp", SystemLanguage::SerboCroatian},
    {"hrv", SystemLanguage::SerboCroatian}, {"bos", SystemLanguage::SerboCroatian},
    {"hbs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"slk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"slv", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"spa", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"swe", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tha", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"tur", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"ukr", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"vie", SystemLanguage::Vietnamese},    {"zh", SystemLanguage::Chinese},
    {"zho", SystemLanguage::Chinese},
};

// Changes ASCII letters only, so the result does not depend on the C locale as tolower would.
// Other bytes pass through as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Chinese is told apart by script (Hans/Hant) or, failing that, by region.
SystemLanguage ChineseVariant(std::string_view rest) {
    // The argument is what follows the first separator: "zh_Hant_TW" arrives here as "Hant_TW".
    std::string lower = Lower(rest);
    // Script is tested before region, so "Hant_CN" is traditional in spite of its region.
    if (lower.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (lower.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    // A region counts only as the whole text or when a separator follows it: "tw" and "hk-x"
    // match, "two" does not. rfind with position 0 is a prefix test. Here "mo" is a region,
    // whereas as a language code in kCodes it means Romanian.
    for (std::string_view region : {"tw", "hk", "mo"})
        if (lower == region || lower.rfind(std::string(region) + "_", 0) == 0 ||
            lower.rfind(std::string(region) + "-", 0) == 0)
            return SystemLanguage::ChineseTraditional;
    for (std::string_view region : {"cn", "sg"})
        if (lower == region || lower.rfind(std::string(region) + "_", 0) == 0 ||
            lower.rfind(std::string(region) + "-", 0) == 0)
            return SystemLanguage::ChineseSimplified;
    // Neither script nor a listed region, as in "zh" or "zh_MY": the variant stays open.
    return SystemLanguage::Chinese;
}
}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    // A value outside the enum, from a bad cast for instance, gives "Unknown" instead of reading
    // past the table.
    return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop ".codeset" and "@modifier": neither names a language.
    size_t cut = locale.find_first_of(".@");
    // With no such mark cut is npos and the whole text is kept. "de_DE.UTF-8" becomes "de_DE" and
    // "sr@latin" becomes "sr".
    std::string_view tag = locale.substr(0, cut);
    // Only the first separator splits the tag: "zh-Hant-HK" gives the code "zh" and the rest
    // "Hant-HK".
    size_t sep = tag.find_first_of("_-");
    std::string code = Lower(tag.substr(0, sep));
    // The npos case needs its own branch, because npos + 1 wraps to 0 and would pass the whole tag
    // on as the rest.
    std::string_view rest = sep == std::string_view::npos ? std::string_view{} : tag.substr(sep + 1);
    // The code must match an entry in full. "C" and "POSIX" are looked up as "c" and "posix",
    // which have no entry, and an empty locale has an empty code, so all three end as Unknown.
    for (const auto& [name, language] : kCodes) {
        if (name != code) continue;
        // The table knows only plain Chinese; the two script variants come from ChineseVariant
        // alone.
        return language == SystemLanguage::Chinese ? ChineseVariant(rest) : language;
    }
    return SystemLanguage::Unknown;
}

// The first usable variable settles the answer even when its language is not known: LANGUAGE
// "xx:de" gives Unknown, and neither "de" nor LANG is tried.
SystemLanguage DetectSystemLanguage(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The text is viewed in place, so the returned pointer has to stay valid until the locale
        // has been parsed.
        const char* value = getenv(variable);
        if (!value || !*value) continue;
        std::string_view text(value);
        // Wrapped in a string_view so that the characters are compared and not the pointers.
        if (std::string_view(variable) == "LANGUAGE") {
            // A priority list "de:en"; empty entries are skipped.
            size_t start = 0;
            while (start < text.size() && text[start] == ':') ++start;
            // Nothing but colons counts as unset, so the next variable gets its turn.
            if (start == text.size()) continue;
            // For ":de:en" start is 1 and the next colon is at 3, so 2 characters, "de", are
            // taken. Without a further colon, npos - start still exceeds what is left and substr
            // stops at the end.
            text = text.substr(start, text.find(':', start) - start);
        }
        return SystemLanguageFromLocale(text);
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
