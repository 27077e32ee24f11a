#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The device languages the game can tell apart; names match the localization table headers.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

/// The language's name as the localization tables spell it ("German", "ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

/// Maps one POSIX locale or language tag ("de_DE.UTF-8", "pt-BR", "zh_TW", "sr@latin") to a language.
/// "C", "POSIX" and unknown codes give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

/// The language of the environment: the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES
/// and LANG that is set and not empty decides. `getenv` is injectable for tests.
SystemLanguage DetectSystemLanguage(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
