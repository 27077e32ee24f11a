#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/localization/Language.h"

/// One text asset: its name (the file name without extension) and its text.
struct TextAsset {
    std::string name;
    std::string text;
};

/// Reads the tab-separated translation tables. The header's first cell is a caption; every further
/// cell names a language. Each further line is a key and one text per language; texts are trimmed
/// and "\n" (backslash, n) becomes a line break.
class LocalizationParser {
public:
    static constexpr std::string_view Separator = "\t";

    /// All tables merged, the assets taken in descending name order: the languages common to every
    /// table (in the column order of the first), and for a key in several tables the text of the
    /// table that sorts last. No table gives one nameless language without terms. An empty table is
    /// skipped and a key repeated within a table keeps its first line, each with a warning.
    static std::vector<Language> ParseLanguages(std::vector<TextAsset> assets);
    /// One table; empty when the table has no line at all.
    static std::vector<Language> ParseFile(const TextAsset& asset);
    /// Keeps the languages of `into` also in `from` and copies their texts over.
    static void Merge(std::vector<Language>& into, const std::vector<Language>& from);
};
