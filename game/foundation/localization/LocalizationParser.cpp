/*
 * Parses translation tables into languages and combines several tables into one list. ParseFile
 * takes the language names from the header row and fills in one text per key and column;
 * ParseLanguages sorts the files, uses the first result as the base and merges the others in.
 * Inside one file the first text of a key wins, but between files the later one does.
 */
#include "game/foundation/localization/LocalizationParser.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Gives one part more than there are separators, so even empty text yields one part and callers
// may read index 0. The parts are views and need the text to stay alive.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string Unescape(std::string_view cell) {
    std::string out;
    // Trimmed before the escapes are resolved, so a line break written as \n at either end of the
    // cell survives.
    std::string_view text = Trim(cell);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

std::vector<Language> LocalizationParser::ParseFile(const TextAsset& asset) {
    std::vector<std::string_view> lines;
    // Blank lines are dropped, but the others stay untrimmed, since an empty cell at either end
    // still counts as a column.
    for (std::string_view line : Split(asset.text, '\n'))
        if (!Trim(line).empty()) lines.push_back(line);
    if (lines.empty()) return {};

    std::vector<Language> languages;
    std::vector<std::string_view> header = Split(lines[0], Separator[0]);
    for (size_t i = 1; i < header.size(); ++i) languages.emplace_back(std::string(Trim(header[i])));

    std::unordered_set<std::string> seen;
    for (size_t l = 1; l < lines.size(); ++l) {
        std::vector<std::string_view> cells = Split(lines[l], Separator[0]);
        std::string key(Trim(cells[0]));
        if (!seen.insert(key).second) {
            engine::Log::Warning("[LocalizationParser] " + asset.name + ": key \"" + key +
                                 "\" repeated on line " + std::to_string(l + 1) + "; the first text is kept");
            continue;
        }
        // Column j + 1 belongs to language j. A short row leaves its last languages without the
        // key, and surplus cells are ignored.
        for (size_t j = 0; j < languages.size() && j + 1 < cells.size(); ++j)
            languages[j].Terms[key] = Unescape(cells[j + 1]);
    }
    return languages;
}

// Keeps only the languages present in both lists, in the order of the first.
void LocalizationParser::Merge(std::vector<Language>& into, const std::vector<Language>& from) {
    // Language cannot be assigned because its Name is const, which rules out erasing from the
    // vector, so the survivors move to a new one.
    std::vector<Language> kept;
    for (Language& language : into) {
        auto match = std::find_if(from.begin(), from.end(),
                                  [&](const Language& l) { return l.Name == language.Name; });
        if (match == from.end()) continue;
        for (const auto& [key, text] : match->Terms) language.Terms[key] = text;
        kept.push_back(std::move(language));
    }
    into = std::move(kept);
}

std::vector<Language> LocalizationParser::ParseLanguages(std::vector<TextAsset> assets) {
    // Descending by name: of files a and b, b comes first and sets the column order, and a, merged
    // last, overrides its texts.
    std::stable_sort(assets.begin(), assets.end(),
                     [](const TextAsset& a, const TextAsset& b) { return a.name > b.name; });
    std::vector<Language> result;
    bool first = true;
    for (const TextAsset& asset : assets) {
        std::vector<Language> parsed = ParseFile(asset);
        if (parsed.empty() && Trim(asset.text).empty()) {
            engine::Log::Warning("[LocalizationParser] " + asset.name + " has no line; skipped");
            continue;
        }
        if (first)
            result = std::move(parsed);
        else
            Merge(result, parsed);
        first = false;
    }
    // When no file contributed, one language without terms remains, so lookups return their keys.
    if (first) result.emplace_back("");
    return result;
}
