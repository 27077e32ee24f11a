/*
 * Fills the numbered items of a text with formatted arguments. FormatArgs scans the text once,
 * splits each item into index, width and code, has ApplyFormatCode turn the argument into a piece,
 * and pads that piece. The codes F, N and P go through Fixed, N through Grouped as well, and a
 * floating-point argument without a code goes through FloatToString. When ApplyFormatCode returns
 * false, the item is copied as written.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string Grouped(const std::string& digits) {
    // digits: optional '-', the integer part, then an optional fraction
    size_t start = digits[0] == '-' ? 1 : 0;
    size_t dot = digits.find('.');
    size_t intEnd = dot == std::string::npos ? digits.size() : dot;
    std::string out = digits.substr(0, start);
    for (size_t i = start; i < intEnd; ++i) {
        out += digits[i];
        // Counts the integer digits still to come; a comma follows when that is a multiple of
        // three. "-1234567.50" gets commas at 6 and 3 left, giving "-1,234,567.50".
        size_t left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += digits.substr(intEnd);
    return out;
}

std::string Fixed(double v, int decimals) {
    // Holds the 309 integer digits of the largest double plus the 99 decimals ApplyFormatCode
    // allows at most.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // A negative value that rounds to zero loses its sign: -0.001 with two decimals prints "-0.00"
    // and becomes "0.00", while "-0.04" stays.
    if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos))
        s.erase(0, 1);
    return s;
}

bool ApplyFormatCode(const FormatArg& arg, std::string_view code, std::string& out) {
    if (code.empty()) {
        if (auto* i = std::get_if<int64_t>(&arg))
            out = std::to_string(*i);
        else if (auto* d = std::get_if<double>(&arg))
            out = FloatToString(*d);
        else
            out = std::get<std::string>(arg);
        return true;
    }
    // Lower-case codes work too; the cast is needed because toupper is undefined for negative char
    // values.
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    int precision = -1;
    if (code.size() > 1) {
        auto r = std::from_chars(code.data() + 1, code.data() + code.size(), precision);
        if (r.ec != std::errc() || r.ptr != code.data() + code.size() || precision > 99) return false;
    }
    // Text ignores the code, even an unknown letter, but a malformed precision has already been
    // refused above.
    if (std::holds_alternative<std::string>(arg)) {
        out = std::get<std::string>(arg);
        return true;
    }
    double v = std::holds_alternative<int64_t>(arg) ? static_cast<double>(std::get<int64_t>(arg))
                                                    : std::get<double>(arg);
    switch (kind) {
        case 'F':
            out = Fixed(v, precision < 0 ? 2 : precision);
            return true;
        case 'N':
            out = Grouped(Fixed(v, precision < 0 ? 2 : precision));
            return true;
        case 'P':
            // 0.256 with P0 gives "26 %".
            out = Fixed(v * 100.0, precision < 0 ? 2 : precision) + " %";
            return true;
        case 'D': {
            // D takes integers only. The sign does not count towards the digits: -7 with D3 is
            // "-", "00" and "7".
            if (!std::holds_alternative<int64_t>(arg)) return false;
            int64_t i = std::get<int64_t>(arg);
            std::string digits = std::to_string(i < 0 ? -i : i);
            size_t want = precision < 0 ? 0 : static_cast<size_t>(precision);
            std::string sign(i < 0 ? 1 : 0, '-');
            std::string zeros(digits.size() < want ? want - digits.size() : 0, '0');
            out = sign + zeros + digits;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string FloatToString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Searches in single precision, so a float 0.1 widened to double prints as "0.1" and not with
    // the double's extra digits.
    float f = static_cast<float>(value);
    char buf[64];
    // Adds a digit at a time until the text reads back as the same float; nine are enough for any
    // float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, f);
        if (std::strtof(buf, nullptr) == f) break;
    }
    std::string s = buf;
    if (s.find('e') != std::string::npos) {
        // Keep plain decimals in the game's texts.
        std::snprintf(buf, sizeof buf, "%.9f", f);
        // Zeros are trimmed only back to the decimal point, so 10, found as "1e+01", becomes
        // "10.000000000" and then "10".
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::string FormatArgs(std::string_view text, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '}') {
            out += '}';
            i += (i + 1 < text.size() && text[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = text.find('}', i);
        // Without a closing brace the rest is copied and the scan ends.
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        std::string_view item = text.substr(i + 1, close - i - 1);
        std::string_view code;
        // The code is cut off first, so a comma inside it is not taken for the width.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            code = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view w = item.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            auto r = std::from_chars(w.data(), w.data() + w.size(), width);
            // INT32_MIN marks a malformed width. It must be refused before std::abs below, since
            // its positive value does not fit an int.
            if (r.ec != std::errc() || r.ptr != w.data() + w.size()) width = INT32_MIN;
            item = item.substr(0, comma);
        }
        int index = -1;
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        std::string piece;
        // The order matters: the index is checked against the range before args[index] is read.
        bool ok = !item.empty() && r.ec == std::errc() && r.ptr == item.data() + item.size() && index >= 0 &&
                  index < static_cast<int>(args.size()) && width != INT32_MIN &&
                  ApplyFormatCode(args[index], code, piece);
        if (!ok) {
            out.append(text.substr(i, close - i + 1));
        } else {
            // A positive width pads on the left, a negative one on the right: "{0,6:F1}" with 2.5
            // gives three spaces and "2.5". A longer piece is not cut.
            int pad = std::abs(width) - static_cast<int>(piece.size());
            if (pad > 0 && width > 0) out.append(pad, ' ');
            out += piece;
            if (pad > 0 && width < 0) out.append(pad, ' ');
        }
        i = close + 1;
    }
    return out;
}

}  // namespace engine
