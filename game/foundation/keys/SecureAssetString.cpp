/*
 * Turns plain UTF-8 text into scrambled UTF-16 units and back, and those units into hex digits for
 * storage. Setting runs Utf8ToUtf16 and then Xor with a newly drawn key; getting runs Xor with the
 * same key and then Utf16ToUtf8. The saved key and the units belong together: replacing one
 * without the other makes the text unreadable. The hex conversion works on the units as they are
 * and involves no key.
 */
#include "game/foundation/keys/SecureAssetString.h"

#include <chrono>
#include <random>

#include "engine/core/Log.h"

namespace {
// Its own generator, seeded from the clock: the game's generator may be seeded for replays, and a
// repeatable scrambling key would serve no one.
std::mt19937& Generator() {
    // Built on the first call and kept, so later draws continue one sequence instead of seeding
    // again.
    static std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count() ^ std::random_device{}()));
    return generator;
}

// Malformed UTF-8 becomes U+FFFD, one per bad byte.
std::u16string Utf8ToUtf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        // Stays 0 when the byte cannot start a sequence, which makes ok false below.
        size_t len = 0;
        if (c < 0x80)
            cp = c, len = 1;
        else if ((c >> 5) == 0x6)
            cp = c & 0x1F, len = 2;
        else if ((c >> 4) == 0xE)
            cp = c & 0x0F, len = 3;
        else if ((c >> 3) == 0x1E)
            cp = c & 0x07, len = 4;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point per length, indexed by len. It refuses overlong forms such as C0 80,
        // which decodes to 0 where two bytes require at least 0x80.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Skipping a single byte resumes decoding at the next one: E2 82 at the end of the text
        // gives two U+FFFD.
        if (!ok) cp = 0xFFFD, len = 1;
        i += len;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D from the upper ten
            // bits and DE00 from the lower ten.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t u = s[i];
        // The i + 1 test must come before the read of the next unit. D83D DE00 becomes U+1F600
        // again, and the extra ++i steps over the second half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);  // a lone surrogate has no UTF-8 form
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// Its own inverse: applying it twice with the same keys restores the units, so SetValue and
// GetValue share it.
std::u16string Xor(const std::u16string& units, int32_t savedKey, int32_t fixedKey) {
    std::u16string out;
    out.reserve(units.size());
    for (char16_t c : units)
        out += static_cast<char16_t>((static_cast<int32_t>(c) ^ savedKey ^ fixedKey) & 0xFFFF);
    return out;
}
}  // namespace

std::string SecureAssetString::GetValue() const {
    return Utf16ToUtf8(Xor(savedValue, savedKey, KEY));
}

void SecureAssetString::SetValue(const std::string& value) {
    // Only the low 16 bits scramble; a new key differing there makes the stored text change too.
    std::uniform_int_distribution<int32_t> draw(0, KeyBound - 1);
    int32_t key = draw(Generator());
    while ((key & 0xFFFF) == (savedKey & 0xFFFF)) key = draw(Generator());
    // Must be stored before the next line, which scrambles with it.
    savedKey = key;
    savedValue = Xor(Utf8ToUtf16(value), savedKey, KEY);
}

// Writes the highest digit first and keeps leading zeros, so 0x00e9 gives "00e9" and every unit
// takes four characters.
std::string SecureAssetString::ToHex(const std::u16string& units) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char16_t u : units)
        for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(u >> shift) & 0xF];
    return out;
}

std::u16string SecureAssetString::FromHex(const std::string& hex) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::u16string out;
    // An empty text passes this test and reads as empty without a warning.
    if (hex.size() % 4 != 0) {
        engine::Log::Warning("[SecureAssetString] savedValue is not four hex digits per unit; read as empty");
        return out;
    }
    for (size_t i = 0; i < hex.size(); i += 4) {
        int unit = 0;
        for (size_t k = 0; k < 4; ++k) {
            int d = digit(hex[i + k]);
            if (d < 0) {
                engine::Log::Warning(
                    "[SecureAssetString] savedValue holds a character that is not a hex digit; read as "
                    "empty");
                return {};
            }
            // For "00e9" the value runs 0, 0, 14, 233.
            unit = unit * 16 + d;
        }
        out += static_cast<char16_t>(unit);
    }
    return out;
}
