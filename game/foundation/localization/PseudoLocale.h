#pragma once
#include <string>
#include <string_view>

/// The developer's pseudo-language for catching truncation and untranslated texts: every Latin letter
/// is swapped for an accented one and each text grows by at least 30 % inside brackets, so a label that
/// clips, or a text that skipped the tables (it shows without brackets), stands out.
/// Placeholders ("{0}"), line breaks and the JSON form of list texts are kept.
class PseudoLocale {
public:
    static constexpr std::string_view LanguageName = "Pseudo";

    static std::string Transform(const std::string& text);

private:
    static std::string TransformPlain(const std::string& text);
};
