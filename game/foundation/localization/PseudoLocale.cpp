/*
 * Builds pseudo-translations by accenting letters, padding and bracketing. Transform tells list
 * texts from plain ones: the strings of a JSON array are transformed one by one so that the array
 * still parses, while other text goes whole to TransformPlain.
 */
#include "game/foundation/localization/PseudoLocale.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// The accented stand-in of each ASCII letter, as UTF-8.
const char* Accented(char c) {
    static const char* lower[26] = {"á", "ƀ", "ç", "ď", "é", "ƒ", "ĝ", "ĥ", "í", "ĵ", "ķ", "ĺ", "ɱ",
                                    "ñ", "ó", "þ", "ǫ", "ŕ", "š", "ţ", "ú", "ṽ", "ŵ", "ẋ", "ý", "ž"};
    static const char* upper[26] = {"Á", "Ɓ", "Ç", "Ď", "É", "Ƒ", "Ĝ", "Ĥ", "Í", "Ĵ", "Ķ", "Ĺ", "Ṁ",
                                    "Ñ", "Ó", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Ú", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z') return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
    return nullptr;
}

// UTF-8 continuation bytes have the form 10xxxxxx and are left out, so the two bytes of "é" count
// as one.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string PseudoLocale::Transform(const std::string& text) {
    if (text.empty()) return text;  // an empty text stays empty: lookups fall back to the key
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_array() && !parsed.empty()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : parsed) {
            // One element that is not a string makes the whole text plain: "[1]" comes out as
            // "[[1] ]".
            if (!element.is_string()) return TransformPlain(text);
            out.push_back(TransformPlain(element.get<std::string>()));
        }
        return out.dump();
    }
    return TransformPlain(text);
}

std::string PseudoLocale::TransformPlain(const std::string& text) {
    std::string out = "[";
    int braces = 0;  // inside "{0}" nothing changes
    for (char c : text) {
        if (c == '{') ++braces;
        if (c == '}' && braces > 0) --braces;
        const char* accented = braces == 0 ? Accented(c) : nullptr;
        out += accented ? accented : std::string(1, c);
    }
    const size_t length = CodePoints(text);
    // The blank is part of the padding: "Play" has 4 code points, 1.2 rounds up to 2, so one blank
    // and one tilde follow: "[Þĺáý ~]".
    const size_t padding = static_cast<size_t>(std::ceil(length * 0.3));
    if (padding > 0) out += " ";
    for (size_t i = 1; i < padding; ++i) out += "~";
    return out + "]";
}
